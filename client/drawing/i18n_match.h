#pragma once
// The placeholder matcher of translate(): one English pattern against one text.

#include <optional>
#include <string>
#include <string_view>

namespace haulwyn::ui::i18n {

// When `text` matches `pattern`, the template with the run captured for each
// placeholder inserted in place of the same placeholder; otherwise nothing.
// A placeholder ("{" name "}") matches any run, possibly empty. A run before
// an inner literal ends at that literal's first occurrence, the run before
// the last literal at its last one, so the pattern's first and last literals
// must begin and end the text. Runs are inserted as they are: a run that
// itself looks like a placeholder is never replaced again.
std::optional<std::wstring> matchPattern(std::wstring_view pattern, std::wstring_view templ,
                                         std::wstring_view text);

}  // namespace haulwyn::ui::i18n
