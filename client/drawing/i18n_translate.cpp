#include "drawing/i18n_translate.h"

namespace haulwyn::ui::i18n {

constinit std::string g_language{"en"};

std::wstring translate(const std::wstring& text) { return text; }

}  // namespace haulwyn::ui::i18n
