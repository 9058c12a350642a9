#!/usr/bin/env python3
"""Generates the C++ text data of the client from client/drawing/translations/.

  gen_i18n.py strings  <strings.json> <out.inc>
  gen_i18n.py table    <strings.json> <xx.json> <out.cpp>
  gen_i18n.py check    <strings.json> <xx.json>...

Every run checks the rules the tables must keep (see check_table) and fails
the build when one is broken, so a typo in a data file never ships.
"""
import json
import re
import sys

DOMAIN = "@WEB_DOMAIN@"
PLACEHOLDER = re.compile(r"\{[^{}]*\}")
PATTERN_FIELDS = [6, 7, 35, 41, 72, 80, 93, 98, 100, 102, 106, 107, 117, 119, 142]
TWIN_FIELDS = [55, 124, 125, 144]
PLURAL_FIELDS = [106, 117, 119]
EXACT_ROWS = 287


def fail(msg):
    sys.stderr.write("gen_i18n: " + msg + "\n")
    sys.exit(1)


def load(path):
    with open(path, encoding="utf-8") as f:
        return json.load(f)


def wide(text):
    """A wide string literal that any compiler reads the same: ASCII as is,
    everything else as a universal character name."""
    out = []
    for ch in text:
        c = ord(ch)
        if ch == "\\" or ch == '"':
            out.append("\\" + ch)
        elif 0x20 <= c < 0x7F:
            out.append(ch)
        elif c > 0xFFFF:
            fail("character outside the BMP in %r" % text)
        elif c < 0xA0:
            fail("control character in %r" % text)
        else:
            out.append("\\u%04X" % c)
    return 'L"' + "".join(out) + '"'


def placeholders(text):
    return PLACEHOLDER.findall(text)


def has_lower(text):
    return any(ch.islower() for ch in text)


def check_strings(data):
    fields = data["fields"]
    if len(fields) != 146:
        fail("strings.json holds %d fields, not 146" % len(fields))
    names = set()
    for i, (idx, name, en, cs) in enumerate(fields):
        if idx != i:
            fail("field %d out of order" % idx)
        if name in names:
            fail("field name %s twice" % name)
        names.add(name)
        if not en or not cs:
            fail("field %d is empty" % idx)
        if (DOMAIN in en) != (idx == 104) or (DOMAIN in cs) != (idx == 104):
            fail("field %d: the domain belongs to field 104 only" % idx)
        if placeholders(en) != placeholders(cs.split("|")[0]):
            fail("field %d: Czech placeholders differ from English" % idx)
        if "|" in en:
            fail("field %d: English text holds '|'" % idx)
        if idx in PLURAL_FIELDS:
            forms = cs.split("|")
            if len(forms) != 3 or any(placeholders(f) != placeholders(en) for f in forms):
                fail("field %d: needs three forms, each with the English placeholders" % idx)
        elif "|" in cs:
            fail("field %d: Czech text holds '|'" % idx)


def expected_keys(strings):
    """Rows 1-127 of every table are the record's English texts in field
    order, without the pattern fields and the repeated ones."""
    return [en for idx, _, en, _ in strings["fields"]
            if idx not in PATTERN_FIELDS and idx not in TWIN_FIELDS]


def expected_patterns(strings):
    by_idx = {idx: en for idx, _, en, _ in strings["fields"]}
    return [by_idx[i] for i in PATTERN_FIELDS]


def matches(pattern, text):
    """The matcher of translate(), for the build-time checks."""
    p, s = pattern, text
    while True:
        i = p.find("{")
        if i < 0:
            return s == p
        if s[:i] != p[:i]:
            return False
        close = p.find("}", i)
        if close < 0:
            return s[i:] == p[i:]
        s, p = s[i:], p[close + 1:]
        if not p:
            run = len(s)
        else:
            j = p.find("{")
            lit = p if j < 0 else p[:j]
            if not lit:
                run = len(s)
            else:
                run = s.rfind(lit) if j < 0 else s.find(lit)
                if run < 0:
                    return False
        s = s[run:]


def check_table(strings, table, path):
    exact = table["exact"]
    pats = table["patterns"]
    if len(exact) != EXACT_ROWS:
        fail("%s: %d exact rows, not %d" % (path, len(exact), EXACT_ROWS))
    if len(pats) != len(PATTERN_FIELDS):
        fail("%s: %d patterns, not %d" % (path, len(pats), len(PATTERN_FIELDS)))
    keys = [k for k, _ in exact]
    if keys[:127] != expected_keys(strings):
        fail("%s: rows 1-127 are not the record's texts" % path)
    if len(set(keys)) != len(keys):
        fail("%s: a key occurs twice" % path)
    if [p for p, _ in pats] != expected_patterns(strings):
        fail("%s: patterns are not the record's pattern texts" % path)
    keyset = set(keys)
    identity = set(table.get("identity", []))
    for row, (key, value) in enumerate(exact, 1):
        where = "%s row %d (%r)" % (path, row, key)
        if not value:
            fail(where + ": no translation")
        if "|" in value:
            fail(where + ": '|' in translation")
        if placeholders(value):
            fail(where + ": placeholder in an exact translation")
        if (DOMAIN in key) != (DOMAIN in value) or value.count(DOMAIN) > 1:
            fail(where + ": the domain must stay, once")
        if (value == key) != (key in identity):
            fail(where + ": equal to its key exactly when listed as identical")
        if value != key and value in keyset:
            fail(where + ": translation is a key of the table")
        if value != key and any(matches(p, value) for p, _ in pats):
            fail(where + ": translation is matched by a pattern")
        lead = len(key) - len(key.lstrip(" "))
        trail = len(key) - len(key.rstrip(" "))
        if (len(value) - len(value.lstrip(" ")) != lead
                or len(value) - len(value.rstrip(" ")) != trail):
            fail(where + ": leading or trailing spaces differ")
        if any(ch.isalpha() for ch in key) and not has_lower(key) and has_lower(value):
            fail(where + ": key in capitals, translation not")
    for row, (pattern, templ) in enumerate(pats, 1):
        where = "%s pattern %d" % (path, row)
        if placeholders(templ) != placeholders(pattern):
            fail(where + ": placeholders differ from the pattern's")
        if "|" in templ:
            fail(where + ": '|' in template")
    for k in identity:
        if k not in keyset:
            fail("%s: identity row %r is no key" % (path, k))


def split_domain(text):
    pre, _, post = text.partition(DOMAIN)
    return pre, post


def gen_strings(strings, out):
    lines = ["// Generated by tools/i18n/gen_i18n.py from translations/strings.json.",
             "// Assigns every field of the record, in field order."]
    for lang, col in (("English", 2), ("Czech", 3)):
        lines.append("void assign%s(Strings& s, const std::wstring& domain) {" % lang)
        for f in strings["fields"]:
            text = f[col]
            if DOMAIN in text:
                pre, post = split_domain(text)
                lines.append("    s.%s = %s + domain + %s;" % (f[1], wide(pre), wide(post)))
            else:
                lines.append("    s.%s = %s;" % (f[1], wide(text)))
        lines.append("}")
    with open(out, "w", encoding="ascii", newline="\n") as f:
        f.write("\n".join(lines) + "\n")


def gen_table(table, lang, out):
    rows = []
    domain_row = None
    for key, value in table["exact"]:
        if DOMAIN in key:
            domain_row = (split_domain(key), split_domain(value))
        else:
            rows.append("    {%s, %s}," % (wide(key), wide(value)))
    if domain_row is None:
        fail("%s: no row with the web-site domain" % lang)
    (kpre, kpost), (vpre, vpost) = domain_row
    pats = ["    {%s, %s}," % (wide(p), wide(t)) for p, t in table["patterns"]]
    text = """// Generated by tools/i18n/gen_i18n.py from translations/%(lang)s.json.
#include "drawing/i18n_table_build.h"

namespace haulwyn::ui::i18n {
namespace {

constexpr detail::TextPair kExact[] = {
%(rows)s
};

constexpr detail::DomainRow kDomainRow = {%(kpre)s, %(kpost)s, %(vpre)s, %(vpost)s};

constexpr detail::TextPair kPatterns[] = {
%(pats)s
};

}  // namespace

const TranslationTable& table_%(lang)s() {
    static const TranslationTable table = detail::buildTable(kExact, kDomainRow, kPatterns);
    return table;
}

}  // namespace haulwyn::ui::i18n
""" % dict(lang=lang, rows="\n".join(rows), pats="\n".join(pats),
           kpre=wide(kpre), kpost=wide(kpost), vpre=wide(vpre), vpost=wide(vpost))
    with open(out, "w", encoding="ascii", newline="\n") as f:
        f.write(text)


def main(argv):
    if len(argv) < 3:
        fail(__doc__)
    cmd = argv[1]
    strings = load(argv[2])
    check_strings(strings)
    if cmd == "strings" and len(argv) == 4:
        gen_strings(strings, argv[3])
    elif cmd == "table" and len(argv) == 5:
        table = load(argv[3])
        check_table(strings, table, argv[3])
        gen_table(table, table["code"], argv[4])
    elif cmd == "check":
        for path in argv[3:]:
            check_table(strings, load(path), path)
    else:
        fail(__doc__)


if __name__ == "__main__":
    main(sys.argv)
