#!/usr/bin/python3
"""Makes what installs the page and keeps it offline: the web app manifest with its icons, and the service worker.

    make_offline.py manifest --describe FACES.json --icon ICON.svg --out SITE
    make_offline.py worker --template sw.js --site SITE

`manifest` draws the program's icon at 192 and 512 pixels (and at 32 for the tab) with rsvg-convert and writes SITE/manifest.webmanifest:
the name and the colours are the window's, as porumea_describe prints them. `worker` writes SITE/sw.js from the
template with every other file of the site and its SHA-256 sum in place of `self.__SITE__`, and a version that is
the sum of that list and the template; the files named in SITE/fonts/.on-demand (the faces' slices, ten megabytes
that a visit needs only for typed characters) are listed apart, to be kept as the page first asks for them; it runs last, over the finished site, so that any change of any file makes
a new version.
"""

import argparse
import hashlib
import json
import pathlib
import subprocess
import sys

ICON_SIZES = (192, 512)
# The tab's icon, which the page names: a small picture, not the SVG drawing, which a browser parses as a document
# of its own on the page's thread during the start-up.
TAB_ICON_SIZE = 32
MARKER = "self.__SITE__"


def manifest(args):
    window = json.loads(pathlib.Path(args.describe).read_text(encoding="utf-8"))["window"]
    out = pathlib.Path(args.out)
    icons = []
    for size in (*ICON_SIZES, TAB_ICON_SIZE):
        name = f"icon-{size}.png"
        subprocess.run(["rsvg-convert", "--width", str(size), "--height", str(size), "--keep-aspect-ratio",
                        "--output", str(out / name), args.icon], check=True)
        if size in ICON_SIZES:
            icons.append({"src": name, "sizes": f"{size}x{size}", "type": "image/png"})
    icons.append({"src": "icon.svg", "sizes": "any", "type": "image/svg+xml"})
    data = {
        "id": "./",
        "name": window["name"],
        "short_name": window["name"],
        "lang": "ja",
        "dir": "ltr",
        "start_url": "./",
        "scope": "./",
        "display": "standalone",
        "theme_color": window["themeColour"],
        "background_color": window["backgroundColour"],
        "icons": icons,
    }
    (out / "manifest.webmanifest").write_text(json.dumps(data, ensure_ascii=False, indent=2) + "\n", encoding="utf-8")


def worker(args):
    site = pathlib.Path(args.site)
    template = pathlib.Path(args.template).read_text(encoding="utf-8")
    if template.count(MARKER) != 1:
        sys.exit(f"make_offline.py: {args.template} must hold {MARKER} once")
    on_demand_list = site / "fonts" / ".on-demand"
    on_demand = set(on_demand_list.read_text(encoding="utf-8").split()) if on_demand_list.exists() else set()
    files, later = {}, {}
    for path in sorted(p for p in site.rglob("*") if p.is_file()):
        relative = path.relative_to(site).as_posix()
        # The worker itself, and the build's own marks (fonts/.stamp), are no files of the page.
        if relative == "sw.js" or any(part.startswith(".") for part in relative.split("/")):
            continue
        # The page is asked for by its folder.
        key = "./" if relative == "index.html" else relative
        (later if relative in on_demand else files)[key] = hashlib.sha256(path.read_bytes()).hexdigest()
    listing = json.dumps({"files": files, "later": later}, sort_keys=True)
    version = hashlib.sha256((listing + template).encode("utf-8")).hexdigest()[:16]
    text = template.replace(MARKER, json.dumps({"version": version, "files": files, "later": later}, sort_keys=True))
    (site / "sw.js").write_text(text, encoding="utf-8")


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    commands = parser.add_subparsers(dest="command", required=True)
    m = commands.add_parser("manifest")
    m.add_argument("--describe", required=True)
    m.add_argument("--icon", required=True)
    m.add_argument("--out", required=True)
    w = commands.add_parser("worker")
    w.add_argument("--template", required=True)
    w.add_argument("--site", required=True)
    args = parser.parse_args()
    {"manifest": manifest, "worker": worker}[args.command](args)


if __name__ == "__main__":
    main()
