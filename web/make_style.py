#!/usr/bin/python3
"""Writes the page's style sheet with the window's own colours set in it, as the core states them.

    make_style.py --describe FACES.json --style style.css --out SITE/style.css

FACES.json is what porumea_describe prints; its window's colours (app/window_colours.h) become custom properties of
the page's root, ahead of the rules of style.css, which draw with var(--window-face) and the others.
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
    colours = json.loads(pathlib.Path(args.describe).read_text(encoding="utf-8"))["window"]["colours"]
    declarations = []
    for name, value in colours.items():
        if not re.fullmatch(r"[a-z-]+", name) or not re.fullmatch(r"#[0-9a-f]{6}", value):
            raise SystemExit(f"make_style.py: the colour {name!r} of {args.describe} is no CSS custom property: {value!r}")
        declarations.append(f"  --{name}: {value};")
    style = pathlib.Path(args.style).read_text(encoding="utf-8")
    # A var() with no fall-back must name a colour the core gives; the page's own (fit.js: --hairline) have one.
    unknown = sorted(set(re.findall(r"var\(--([a-z-]+)\)", style)) - set(colours))
    if unknown:
        raise SystemExit(f"make_style.py: {args.style} draws with {', '.join(unknown)}, which the core does not give")
    header = "/* The window's own colours, as the core gives them (app/window_colours.h). */\n"
    pathlib.Path(args.out).write_text(f"{header}:root {{\n" + "\n".join(declarations) + "\n}\n\n" + style,
                                      encoding="utf-8")


if __name__ == "__main__":
    main()
