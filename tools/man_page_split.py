#!/usr/bin/env python3
"""Splits a manual page source holding an English and a Japanese text into one page.

    man_page_split.py SOURCE LANGUAGE OUTPUT     LANGUAGE is en or ja

A line that is exactly
    .\\" en     starts lines for the English page only,
    .\\" ja     starts lines for the Japanese page only,
    .\\" all    goes back to lines for both;
the marker lines go into neither page.

groff breaks a filled line only at a blank, and Japanese text has none, so both pages get a
zero-width break point (\\:) after each Japanese character that no closing mark follows. The
Japanese page is set ragged right (.ad l) without hyphenation: justifying would stretch
nothing but the few blanks, and hyphens do not break Japanese words. There a filled text line
ending in a Japanese character runs on into the next text line (\\c) instead of leaving a
blank between them, as Japanese is written.
"""
import re
import sys

MARKER = re.compile(r'^\.\\" (en|ja|all)$')
# Kana, kanji, and the full-width forms and punctuation.
WIDE = "\u3000-\u30ff\u3400-\u4dbf\u4e00-\u9fff\uf900-\ufaff\uff01-\uff60\uffe0-\uffe6"
# A line may not begin with these, so no break goes before them; nor after an opening mark.
NO_BREAK_BEFORE = "、。，．・：；？！）」』】〕〉》ー々ぁぃぅぇぉっゃゅょァィゥェォッャュョ),.:;!?%]"
NO_BREAK_AFTER = "（「『【〔〈《"
BREAKABLE = re.compile(
    "([%s])(?=[^%s\\n])" % (WIDE, re.escape(NO_BREAK_BEFORE)))


def lines_for(text, language):
    current = "all"
    for line in text.splitlines():
        marker = MARKER.match(line)
        if marker:
            current = marker.group(1)
        elif current in ("all", language):
            yield line


def breakable(line):
    # Comments, the title and the headings stay as written: headings are short.
    if line.startswith(('.\\"', "'\\\"", ".TH ", ".SH ", ".SS ")):
        return line
    return BREAKABLE.sub(lambda m: m.group(1) if m.group(1) in NO_BREAK_AFTER
                         else m.group(1) + "\\:", line)


FONT_MACROS = (".B", ".I", ".BR", ".RB", ".IR", ".RI", ".BI", ".IB")


def is_text(line):
    return bool(line) and not line.startswith((".", "'"))


def words(line):
    """The visible text of a text line or of a font macro's arguments; None for another
    request."""
    if is_text(line):
        return line
    request, _, arguments = line.partition(" ")
    if request in FONT_MACROS and arguments and not arguments.endswith('"'):
        return arguments.lstrip('"')
    return None


def is_wide(character):
    return re.match("[%s]" % WIDE, character) is not None


def run_on(lines):
    """Joins a filled line ending in Japanese to the next line, when that is text or, for a
    font macro on either side, begins with Japanese too."""
    filled = True
    tag_next = False
    for i, line in enumerate(lines):
        request = line.split(" ", 1)[0]
        if request in (".nf", ".EX"):
            filled = False
        elif request in (".fi", ".EE"):
            filled = True
        is_tag, tag_next = tag_next, request == ".TP"
        this = words(line)
        following = words(lines[i + 1]) if i + 1 < len(lines) else None
        if not filled or is_tag or not this or not following or not is_wide(this[-1]):
            continue
        both_text = is_text(line) and is_text(lines[i + 1])
        if both_text or is_wide(following[0]):
            may_break = this[-1] not in NO_BREAK_AFTER and following[0] not in NO_BREAK_BEFORE
            lines[i] = line + ("\\:" if may_break else "") + "\\c"
    return lines


def main(source, language, output):
    with open(source, encoding="utf-8") as f:
        text = f.read()
    if language not in ("en", "ja"):
        sys.exit(f"man_page_split.py: unknown language {language}")
    page = []
    for line in lines_for(text, language):
        # The NAME line stays as written too: whatis and apropos read it.
        if not (page and page[-1].startswith(".SH ") and " \\- " in line):
            line = breakable(line)
        page.append(line)
        if language == "ja" and line.startswith(".TH "):
            page += [".ds AD l", ".ad l", ".nr HY 0", ".nh"]
    if language == "ja":
        page = run_on(page)
    with open(output, "w", encoding="utf-8") as f:
        f.write("\n".join(page) + "\n")


if __name__ == "__main__":
    if len(sys.argv) != 4:
        sys.exit(__doc__)
    main(*sys.argv[1:])
