#!/usr/bin/python3
"""Writes the page's style sheet with the window's own colours set in it, as the core states them.

    make_style.py --describe FACES.json --style style.css --out SITE/style.css

FACES.json is what porumea_describe prints; its window's colours (app/window_colours.h) become custom properties of
the page's root, ahead of the rules of style.css, which draw with var(--window-face) and the others. The sheet's
custom media queries (@custom-media --name ...;), which no browser reads yet, are put in place of each
@media (--name) that uses them, with the window's width in them as the core gives it (var(--window-width)).
"""

import argparse
import json
import pathlib
import re


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--describe", required=True, help="what porumea_describe prints")
    parser.add_argument("--style", required=True, help="the page's style sheet, web/style.css")
    parser.add_argument("--out", required=True, help="the site's style sheet to write")
    args = parser.parse_args()
    window = json.loads(pathlib.Path(args.describe).read_text(encoding="utf-8"))["window"]
    colours = window["colours"]
    declarations = []
    for name, value in colours.items():
        if not re.fullmatch(r"[a-z-]+", name) or not re.fullmatch(r"#[0-9a-f]{6}", value):
            raise SystemExit(f"make_style.py: the colour {name!r} of {args.describe} is no CSS custom property: {value!r}")
        declarations.append(f"  --{name}: {value};")
    style = with_custom_media(pathlib.Path(args.style).read_text(encoding="utf-8"), window["width"], args.style)
    # A var() with no fall-back must name a colour the core gives or a property the sheet sets itself; those the view
    # sets (--window-width …) have one.
    unknown = sorted(set(re.findall(r"var\(--([a-z-]+)\)", style)) - set(colours)
                     - set(re.findall(r"^\s*--([a-z-]+):", style, re.MULTILINE)))
    if unknown:
        raise SystemExit(f"make_style.py: {args.style} draws with {', '.join(unknown)}, which the core does not give")
    header = "/* The window's own colours, as the core gives them (app/window_colours.h). */\n"
    pathlib.Path(args.out).write_text(f"{header}:root {{\n" + "\n".join(declarations) + "\n}\n\n" + style,
                                      encoding="utf-8")


def with_custom_media(style, window_width, name):
    """The sheet with each @media (--name) in its custom media query's place, and those queries taken out."""
    queries = {}

    def define(match):
        queries[match[1]] = match[2].replace("var(--window-width)", f"{window_width}px")
        return ""

    style = re.sub(r"^@custom-media --([a-z-]+) ([^;]+);\n", define, style, flags=re.MULTILINE)

    def use(match):
        if match[1] not in queries:
            raise SystemExit(f"make_style.py: {name} uses the media query --{match[1]}, which it does not define")
        return f"@media {queries[match[1]]} {{"

    style = re.sub(r"@media \(--([a-z-]+)\) \{", use, style)
    if re.search(r"^@custom-media|@media \(--", style, re.MULTILINE):
        raise SystemExit(f"make_style.py: {name} has a custom media query left over")
    return style


if __name__ == "__main__":
    main()
