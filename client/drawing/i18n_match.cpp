#include "drawing/i18n_match.h"

#include <vector>

namespace haulwyn::ui::i18n {
namespace {

constexpr auto npos = std::wstring_view::npos;

// The output while runs go in: pieces of the template, each either still
// template text or a run that was inserted. Only template pieces are searched
// for placeholders, so a run such as "{k}" cannot be taken for one.
class Output {
public:
    explicit Output(std::wstring_view templ) { pieces_.push_back({std::wstring(templ), false}); }

    // Replaces the first placeholder in the template text, if any is left.
    void insert(std::wstring_view placeholder, std::wstring_view run) {
        for (std::size_t i = 0; i < pieces_.size(); ++i) {
            if (pieces_[i].inserted) continue;
            const std::size_t at = pieces_[i].text.find(placeholder);
            if (at == std::wstring::npos) continue;
            std::wstring after = pieces_[i].text.substr(at + placeholder.size());
            pieces_[i].text.resize(at);
            pieces_.insert(pieces_.begin() + static_cast<std::ptrdiff_t>(i) + 1,
                           {{std::wstring(run), true}, {std::move(after), false}});
            return;
        }
    }

    std::wstring text() const {
        std::wstring out;
        for (const auto& p : pieces_) out += p.text;
        return out;
    }

private:
    struct Piece {
        std::wstring text;
        bool inserted;
    };
    std::vector<Piece> pieces_;
};

}  // namespace

std::optional<std::wstring> matchPattern(std::wstring_view pattern, std::wstring_view templ,
                                         std::wstring_view text) {
    std::wstring_view p = pattern;
    std::wstring_view s = text;
    Output out(templ);
    for (;;) {
        const std::size_t open = p.find(L'{');
        if (open == npos) {
            if (s != p) return std::nullopt;
            return out.text();
        }
        if (s.size() < open || s.substr(0, open) != p.substr(0, open)) return std::nullopt;
        const std::size_t close = p.find(L'}', open);
        if (close == npos) {
            // An unclosed brace is literal text up to the end.
            if (s.substr(open) != p.substr(open)) return std::nullopt;
            return out.text();
        }
        const std::wstring_view placeholder = p.substr(open, close - open + 1);
        s.remove_prefix(open);
        p.remove_prefix(close + 1);

        std::size_t run = s.size();
        if (!p.empty()) {
            const std::size_t next = p.find(L'{');
            const std::wstring_view literal = p.substr(0, next);
            if (!literal.empty()) {
                run = next == npos ? s.rfind(literal) : s.find(literal);
                if (run == npos) return std::nullopt;
            }
        }
        out.insert(placeholder, s.substr(0, run));
        s.remove_prefix(run);
    }
}

}  // namespace haulwyn::ui::i18n
