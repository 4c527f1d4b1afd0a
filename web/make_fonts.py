#!/usr/bin/python3
"""Makes the page's fonts from the window's face table: each face cut down to the characters of the game's own
texts, as WOFF2 under a name of its own and without hinting instructions, the @font-face rules that name them, and
the page with a preload of what the window's first frame draws with; a bold face for each face the window shows
bold; and the rest of each face a player's typing can reach, in slices that the browser fetches only for a character
that needs one.

    make_fonts.py --faces FACES.json --page index.html --out SITE SOURCE...

FACES.json is what porumea_describe prints of the core's face table; every face is the installed font of its desktop
family, found through fontconfig as the desktop window finds it. The characters are those of every string and
character literal in the C++ sources given, every character of the content files (.tsv) given, and printable ASCII
for numbers and Latin words. Each subset is made with fontTools (pyftsubset's library) and renamed: the IPA Font
License lets a derived font be passed on only under a name that is not the original's. A face that sets the
ideographic space narrower than its own gets that space alone in a file of its own, drawn at the table's width.

Each face and weight that the window's first frame shows is cut twice: a small file of only the characters that frame
draws (FACES.json's firstFrameText), which the page preloads, and the rest of the game's characters, declared as the
same family and weight with the unicode range of everything else, which the page loads once the frame is drawn. Both
come from the same font, so a character measures the same in either and the captions' lines do not change.

None of the faces has a bold font of its own. The desktop window draws bold by thickening each outline as FreeType's
FT_GlyphSlot_Embolden does (by em/24, the advance as much wider); a browser's synthetic bold is its own, and
Chromium's draws the crossing strokes of the brush face as hollow outlines. So each face the window shows bold gets a
bold font made here by FreeType's own emboldening of every glyph (through python3-freetype), declared as the
family's weight 700, and the browser never synthesizes one.

The glyphs a subset lacks (a word the player types) come from the rest of the face: for each face and weight that a
text box, a tile or a cell shows, every other character of the font is cut into slices of about 40 KiB, each of a
run of code points, which fonts-rest.js adds to the page's faces with their unicode ranges once the window runs; the
browser fetches a slice only when a character drawn in that face and weight falls in its range. Their rules are not
in fonts.css, which is on the page's critical path.

The fonts' copyright files and a README saying what was done and how to go back to the originals are written beside
them, the slices' names in SITE/fonts/.on-demand for the service worker, and SITE/fonts/.stamp last, for the build to know that all is done.
"""

import argparse
import array
import concurrent.futures
import json
import logging
import math
import os
import pathlib
import re
import shutil
import subprocess
import sys
import tempfile

import brotli
import freetype
import freetype.raw
from fontTools import subset
from fontTools.ttLib import TTFont
from fontTools.ttLib import woff2
from fontTools.ttLib.tables import ttProgram
from fontTools.ttLib.tables._g_l_y_f import Glyph, GlyphCoordinates

ESCAPE = re.compile(r"\\(u[0-9a-fA-F]{4}|U[0-9a-fA-F]{8}|x[0-9a-fA-F]+|.)", re.S)


def unescape(body):
    def one(m):
        e = m.group(1)
        if e[0] in "uUx":
            return chr(int(e[1:], 16))
        return {"n": "\n", "t": "\t"}.get(e, e)

    return ESCAPE.sub(one, body)


def literals(code):
    """The contents of the string and character literals of C++ source, comments skipped."""
    found = []
    i, n = 0, len(code)
    while i < n:
        c = code[i]
        if code.startswith("//", i):
            i = code.find("\n", i)
            i = n if i < 0 else i
        elif code.startswith("/*", i):
            i = code.find("*/", i + 2)
            i = n if i < 0 else i + 2
        elif c in "\"'":
            j = i + 1
            while j < n and code[j] != c:
                j += 2 if code[j] == "\\" else 1
            found.append(unescape(code[i + 1:j]))
            i = j + 1
        else:
            i += 1
    return found


def characters(paths):
    chars = {chr(u) for u in range(0x20, 0x7F)}
    for path in paths:
        text = pathlib.Path(path).read_text(encoding="utf-8")
        if path.endswith(".tsv"):
            chars.update(text)
        else:
            for literal in literals(text):
                chars.update(literal)
    return "".join(sorted(ch for ch in chars if ch >= " " and ch != "\x7f"))


BOLD = 700
STYLES = {400: "Regular", BOLD: "Bold"}

# The slices: about 40 KiB of WOFF2 each, which is some 60 KiB of outlines before compression. They are compressed
# a little less tightly than the start-up files (about 5 % larger, several times faster to make): the start-up files
# are what every visit loads, a slice is fetched only for a rare typed character.
SLICE_OUTLINE_BYTES = 60 * 1024
STARTUP_QUALITY = 11
SLICE_QUALITY = 7
# Slices are cut from batches of this many, each cut from the face once, so that no slice is cut from the whole font.
BATCH = 12


def rename(font, family, style="Regular"):
    """Every name that says which font this is now says the subset's own name; copyright and licence stay."""
    postscript = family.replace(" ", "") + "-" + style
    names = {1: family, 2: style, 3: postscript + ";subset", 4: f"{family} {style}" if style != "Regular" else family,
             6: postscript, 16: family, 17: style}
    table = font["name"]
    table.names = [r for r in table.names if r.nameID not in names or r.langID in (0, 0x409)]
    for record in table.names:
        if record.nameID in names:
            record.string = names[record.nameID]
    for name_id in (1, 2, 3, 4, 6):
        if table.getName(name_id, 3, 1, 0x409) is None:
            table.setName(names[name_id], name_id, 3, 1, 0x409)


def package_version(package):
    return subprocess.run(["dpkg-query", "-W", "-f=${Version}", package], check=True, capture_output=True,
                          text=True).stdout


def installed(face):
    """The font file of the face's desktop family, as fontconfig resolves it, and the Debian package that has it."""
    family = face["desktopFamily"]
    found = subprocess.run(["fc-match", "--format=%{file}\n%{family}", family], check=True, capture_output=True,
                           text=True).stdout.split("\n")
    if len(found) < 2 or family not in found[1].split(","):
        sys.exit(f"make_fonts.py: no installed font has the family {family}; scripts/install-deps installs it")
    path = os.path.realpath(found[0])
    owner = subprocess.run(["dpkg-query", "-S", path], check=True, capture_output=True, text=True).stdout
    return path, owner.split(":")[0]


def has_narrow_space(face):
    return face["ideographicSpace"] != 1


def stem(face, weight):
    """A file's name in fonts/ without ".woff2": the face's own for its regular weight."""
    return face["pageFile"] + ("-bold" if weight == BOLD else "")


def embolden(path, out):
    """The font at `path` with every glyph thickened as the desktop window thickens a bold face that has no bold font:
    FreeType's FT_GlyphSlot_Embolden, which widens each outline by em/24. The advances stay the regular face's, as
    the desktop lays a synthetic bold out: its lines are measured with them, and a wider bold would break the page's
    lines elsewhere. Written to `out` as TrueType, without hinting instructions (they move the old points) and marked
    bold."""
    font = TTFont(path)
    upem = font["head"].unitsPerEm
    face = freetype.Face(path)
    # A size at which one unit of the outline is one unit of FreeType's, so em/24 is reckoned in font units as FreeType
    # reckons it in pixels.
    face.set_char_size(upem)
    if face.size.y_scale != 0x10000:
        sys.exit(f"make_fonts.py: {path} cannot be sized to its own units for emboldening")
    glyf, hmtx = font["glyf"], font["hmtx"]
    load = freetype.FT_LOAD_NO_SCALE | freetype.FT_LOAD_NO_HINTING | freetype.FT_LOAD_NO_BITMAP
    for index, name in enumerate(font.getGlyphOrder()):
        face.load_glyph(index, load)
        freetype.raw.FT_GlyphSlot_Embolden(face.glyph._FT_GlyphSlot)
        outline = face.glyph.outline
        glyph = Glyph()
        if outline.n_contours > 0:
            glyph.numberOfContours = outline.n_contours
            glyph.endPtsOfContours = list(outline.contours)
            glyph.coordinates = GlyphCoordinates(outline.points)
            glyph.flags = array.array("B", (tag & 1 for tag in outline.tags))
            glyph.program = ttProgram.Program()
            glyph.program.fromBytecode(b"")
            glyph.recalcBounds(glyf)
        glyf[name] = glyph
        hmtx[name] = (hmtx[name][0], glyph.xMin if outline.n_contours > 0 else 0)
    os2 = font["OS/2"]
    os2.usWeightClass = BOLD
    os2.fsSelection = (os2.fsSelection | 1 << 5) & ~(1 << 6)
    font["head"].macStyle |= 1
    font.save(out)


def options(quality=None, notdef_outline=False):
    result = subset.Options()
    result.flavor = "woff2" if quality else None
    result.name_IDs = ["*"]
    result.drop_tables += ["mort"]  # the brush face's old AAT table, which fontTools cannot subset
    result.notdef_outline = notdef_outline
    # Without the TrueType hinting instructions, some two fifths of the IPA faces' bytes: Chromium draws these faces
    # to the same pixels without them (it hints, if at all, by its own light hinting), and so does the desktop window.
    result.hinting = False
    return result


def save(font, out, quality):
    # fontTools' WOFF2 writer always asks Brotli for its tightest compression; the quality is chosen here.
    woff2.brotli = type("Brotli", (), {
        "MODE_FONT": brotli.MODE_FONT,
        "compress": staticmethod(lambda data, mode=brotli.MODE_FONT: brotli.compress(data, mode=mode, quality=quality)),
        "decompress": staticmethod(brotli.decompress)})
    subset.save_font(font, str(out), options(quality))


def cut(source, out, family, weight, text=None, unicodes=None, quality=STARTUP_QUALITY, notdef_outline=False):
    """The characters of `text` or the code points `unicodes` of the font file `source` as WOFF2, renamed to the
    page's family."""
    opts = options(quality, notdef_outline)
    font = subset.load_font(source, opts)
    subsetter = subset.Subsetter(opts)
    subsetter.populate(text=text or "", unicodes=unicodes or [])
    subsetter.subset(font)
    rename(font, family, STYLES[weight])
    save(font, out, quality)


# What the first frame's files hold besides the frame's own characters: the space, without which a family's first
# face is not the one whose metrics set its lines, and the character captions.js measures a face's baseline with.
FIRST_FRAME_EXTRA = " \u3042"


def first_frame_text(face, weight):
    """The characters of the first frame's file of a face and weight, or "" when the first frame does not show it."""
    shown = face.get("firstFrameText", {}).get(str(weight), "")
    return "".join(sorted(set(shown + FIRST_FRAME_EXTRA))) if shown else ""


def cut_startup(face, weight, source, out, text):
    """The start-up file of a face and weight, less what its first frame's file holds, and that file."""
    first = first_frame_text(face, weight)
    cut(source, out / f"{stem(face, weight)}.woff2", face["pageFamily"], weight,
        text="".join(ch for ch in text if ch not in first))
    if first:
        cut(source, out / f"{stem(face, weight)}-first.woff2", face["pageFamily"], weight, text=first)


def cut_space(face, source, out):
    # The ideographic space alone, which the page draws narrower than the rest of the face; with the outline of
    # .notdef kept, since browsers refuse a font whose glyph table is empty. It serves the regular weight (font_faces).
    cut(source, out / f"{face['pageFile']}-space.woff2", face["pageFamily"] + " Space", 400, text="\u3000",
        notdef_outline=True)


def slice_groups(source, text):
    """The code points of `source` that `text` lacks, in runs of about SLICE_OUTLINE_BYTES of outlines each (the last
    up to half as much again)."""
    font = TTFont(source, lazy=True)
    cmap = font.getBestCmap()
    loca = font["loca"]
    glyf = font.reader["glyf"]
    kept = set(map(ord, text))
    groups, group, size = [], [], 0
    for code in sorted(cmap):
        if code in kept:
            continue
        index = font.getGlyphID(cmap[code])
        start, length = loca[index], loca[index + 1] - loca[index]
        contours = int.from_bytes(glyf[start:start + 2], "big", signed=True) if length else -1
        if contours >= 0:  # a simple glyph's instructions, which the slices leave out
            length -= int.from_bytes(glyf[start + 10 + 2 * contours:start + 12 + 2 * contours], "big")
        if group and size + length > SLICE_OUTLINE_BYTES:
            groups.append(group)
            group, size = [], 0
        group.append(code)
        size += length
    if groups and size < SLICE_OUTLINE_BYTES / 2:
        groups[-1].extend(group)  # a short last run joins the one before rather than make a file of its own
    elif group:
        groups.append(group)
    return groups


def cut_batch(face, weight, source, out, groups, first, scratch):
    """The slices `first`, `first + 1`, ... of a face, from one cut of the face down to all of their code points."""
    opts = options()
    font = subset.load_font(source, opts)
    subsetter = subset.Subsetter(opts)
    subsetter.populate(unicodes=[code for group in groups for code in group])
    subsetter.subset(font)
    batch = os.path.join(scratch, f"{stem(face, weight)}-{first:03}.ttf")
    font.save(batch)
    for number, group in enumerate(groups, first):
        cut(batch, out / f"{stem(face, weight)}-{number:03}.woff2", face["pageFamily"], weight, unicodes=group,
            quality=SLICE_QUALITY)


def preloaded(faces):
    """The font files the window's first frame draws with, which the page asks for before it knows it needs them. The
    others (the rest of the game's characters, the brush face of the empty board) are not on that path: the page loads
    them once the frame is drawn."""
    for face in faces:
        for weight in face["firstFrameWeights"]:
            yield f"fonts/{stem(face, weight)}-first.woff2"
        if has_narrow_space(face) and 400 in face["firstFrameWeights"]:
            yield f"fonts/{face['pageFile']}-space.woff2"


def font_faces(faces):
    """The @font-face rules of the start-up files. A narrow ideographic space has no outline, so the same face at that
    share of its size gives exactly its advance; it comes from a file of its own, so the face itself is fetched once
    whatever the server says about caching. It is declared for the regular weight alone, with that weight exactly as
    the face's other regular files have it: a browser matches a weight to one set of a family's faces that declare the
    same weights, so a rule for "400 700" stood apart from the regular files and Chromium drew regular text from it
    alone (every other character in a system face), while Firefox and WebKit set bold text's spaces with it. A bold
    space is the bold face's own, which the core narrows by letter spacing (captions.js) as the desktop narrows it.
    Rules defined later are tried first for the characters they cover."""
    rules = ["/* The page's faces, made by make_fonts.py from the window's face table. */"]
    for face in faces:
        for weight in face["weights"]:
            first = first_frame_text(face, weight)
            # The rest of the game's characters cover all but the first frame's, so that the page's wait for the
            # faces of its first captions does not wait for them.
            ranges = f"  unicode-range: {unicode_range(first, complement=True)};\n" if first else ""
            rules.append(f'@font-face {{\n  font-family: "{face["pageFamily"]}";\n'
                         f'  src: url("fonts/{stem(face, weight)}.woff2") format("woff2");\n'
                         f'  font-weight: {weight};\n{ranges}  font-display: block;\n}}')
            if first:
                rules.append(f'@font-face {{\n  font-family: "{face["pageFamily"]}";\n'
                             f'  src: url("fonts/{stem(face, weight)}-first.woff2") format("woff2");\n'
                             f'  font-weight: {weight};\n  unicode-range: {unicode_range(first)};\n'
                             f'  font-display: block;\n}}')
        if has_narrow_space(face) and 400 in face["weights"]:
            share = f"{face['ideographicSpace'] * 100:g}%"
            rules.append(f'@font-face {{\n  font-family: "{face["pageFamily"]}";\n'
                         f'  src: url("fonts/{face["pageFile"]}-space.woff2") format("woff2");\n'
                         f'  font-weight: 400;\n  unicode-range: U+3000;\n  size-adjust: {share};\n'
                         f'  font-display: block;\n}}')
    return "\n".join(rules) + "\n"


def unicode_range(text, complement=False):
    """The code points of `text`, or with `complement` all others, as a CSS unicode-range in runs."""
    codes = sorted(set(map(ord, text)))
    runs = []
    if complement:
        start = 0
        for code in codes:
            if code > start:
                runs.append((start, code - 1))
            start = code + 1
        runs.append((start, 0x10FFFF))
    else:
        for code in codes:
            if runs and runs[-1][1] == code - 1:
                runs[-1] = (runs[-1][0], code)
            else:
                runs.append((code, code))
    return ", ".join(f"U+{a:X}" if a == b else f"U+{a:X}-{b:X}" for a, b in runs)


def rest_script(faces, slices, text):
    """fonts-rest.js: the slices as faces of the page's families, each with the unicode range of its run less the
    characters the start-up files hold. A face added by script is tried before the style sheet's, so without that a
    caption of the game's own would fetch the slice its characters fall in."""
    table = ",\n".join(
        f'  [{json.dumps(face["pageFamily"])}, "{weight}", "{stem(face, weight)}", '
        f'[{", ".join(f"[0x{g[0]:x}, 0x{g[-1]:x}]" for g in groups)}]]'
        for face in faces for weight, groups in slices.get(face["pageFile"], {}).items())
    return f"""\
// The rest of the page's faces, made by make_fonts.py: slices that the browser fetches only when a character drawn
// in the face and weight falls in one's range, such as those of a word the player types. Each slice holds a run of
// the face's code points; the characters the start-up files hold are left out of its range, since a face added here
// is tried before the style sheet's and would otherwise be fetched for the game's own captions. The view imports this
// at the player's first press, or before it follows a link, and never on the way to the first frame.
const kept = Array.from({json.dumps(text, ensure_ascii=False)}, (character) => character.codePointAt(0));

const hex = (code) => code.toString(16).toUpperCase();
const run = (a, b) => (a === b ? `U+${{hex(a)}}` : `U+${{hex(a)}}-${{hex(b)}}`);

// Family, weight, file and the first and last code point of each slice, the slices of a face in order.
const slices = [
{table},
];

for (const [family, weight, file, runs] of slices) {{
  let k = 0;  // the first kept code point not before the slice
  runs.forEach(([first, last], i) => {{
    const ranges = [];
    let from = first;
    for (; k < kept.length && kept[k] <= last; ++k) {{
      if (kept[k] < from) continue;
      if (kept[k] > from) ranges.push(run(from, kept[k] - 1));
      from = kept[k] + 1;
    }}
    if (from <= last) ranges.push(run(from, last));
    const url = `url("fonts/${{file}}-${{String(i).padStart(3, '0')}}.woff2") format("woff2")`;
    document.fonts.add(new FontFace(family, url, {{ weight, unicodeRange: ranges.join(','), display: 'block' }}));
  }});
}}
"""


def page(template, faces):
    preloads = "\n".join(f'<link rel="preload" href="{name}" as="font" type="font/woff2" crossorigin>'
                         for name in preloaded(faces))
    return template.replace("<!-- @FONT_PRELOADS@ -->", preloads)


def notices(faces, out, text, slices):
    lines = []
    for face in faces:
        path, package = installed(face)
        shutil.copyfile(f"/usr/share/doc/{package}/copyright", out / f"{package}.copyright.txt")
        lines.append(f"{face['pageFile']}.woff2  \"{face['pageFamily']}\": {face['desktopFamily']} "
                     f"({pathlib.Path(path).name}) of the Debian package {package} {package_version(package)}; "
                     f"licence in {package}.copyright.txt")
        if BOLD in face["weights"]:
            lines.append(f"{stem(face, BOLD)}.woff2  \"{face['pageFamily']}\" bold: the same font with every outline "
                         f"thickened by em/24 (FreeType's FT_GlyphSlot_Embolden), as the desktop draws it bold")
        if has_narrow_space(face):
            lines.append(f"{face['pageFile']}-space.woff2  \"{face['pageFamily']} Space\": the ideographic space "
                         f"alone of the same font, which the page draws at {face['ideographicSpace']:g} of its width")
        for weight in face["firstFrameWeights"]:
            lines.append(f"{stem(face, weight)}-first.woff2  the characters of the window's first frame, cut from the "
                         f"font of {stem(face, weight)}.woff2, which holds the game's other characters")
        for weight, groups in slices.get(face["pageFile"], {}).items():
            lines.append(f"{stem(face, weight)}-000.woff2 to -{len(groups) - 1:03}.woff2  the rest of "
                         f"{stem(face, weight)}.woff2's font, every other character, in {len(groups)} slices")
    template = pathlib.Path(__file__).with_name("fonts-README.txt").read_text(encoding="utf-8")
    (out / "README.txt").write_text(template.replace("@FACES@", "\n".join(lines)).replace("@CHARACTERS@", text),
                                    encoding="utf-8")


# How far a browser slants a face it draws italic without an italic font of its own (Skia's synthetic italic, a skew of
# a quarter of the height), for the ink of the first frame's italic captions.
SYNTHETIC_SLANT = 0.25
# The sizes in pixels the first frame's measures are taken at: every size the window's faces come in, and more.
MEASURED_SIZES = range(6, 65)


def ink_at(face, character, pixels, slant):
    """A character's ink at a size as a browser's canvas tells it (Chromium through FreeType): the control box of its
    outline, rounded out to whole pixels, from the pen on the baseline, y downwards, as left, right, top and bottom;
    upright with FreeType's light hinting, slanted without hinting (a slanted face is not hinted)."""
    face.set_pixel_sizes(0, pixels)
    face.load_char(character, freetype.FT_LOAD_NO_HINTING if slant else freetype.FT_LOAD_TARGET_LIGHT)
    points = [(x + slant * y, y) for x, y in face.glyph.outline.points]
    if not points:
        return [0, 0, 0, 0]
    xs, ys = [x for x, _ in points], [y for _, y in points]
    return [math.floor(min(xs) / 64), math.ceil(max(xs) / 64), -math.ceil(max(ys) / 64), -math.floor(min(ys) / 64)]


def first_frame_measures(faces, out):
    """What the page's own font files say of the first frame's characters, for make_first_frame.mjs, which lays the
    frame's captions out with them as a browser lays them out with its canvas: for each face and weight the frame
    shows, its units per em, its reach above and below the baseline as a browser reads it (the horizontal header's),
    each character's advance in font units, and at each size its ink upright and slanted (ink_at). A narrow
    ideographic space is its own file's, at its share of the size."""
    result = {}
    for face in faces:
        for weight in face["firstFrameWeights"]:
            files = [(out / f"{stem(face, weight)}-first.woff2", first_frame_text(face, weight), 1)]
            if has_narrow_space(face) and weight == 400:
                files.append((out / f"{face['pageFile']}-space.woff2", "\u3000", face["ideographicSpace"]))
            advances, inks = {}, {pixels: {} for pixels in MEASURED_SIZES}
            for path, text, share in files:
                font = TTFont(path)
                cmap, metrics = font.getBestCmap(), font["hmtx"]
                outlines = freetype.Face(str(path))
                for character in text:
                    advances[character] = metrics[cmap[ord(character)]][0] * share
                    for pixels in MEASURED_SIZES:
                        size = max(1, round(pixels * share))
                        inks[pixels][character] = ink_at(outlines, character, size, 0) + \
                            ink_at(outlines, character, size, SYNTHETIC_SLANT)
            font = TTFont(files[0][0])
            result[f"{face['pageFamily']} {weight}"] = {
                "unitsPerEm": font["head"].unitsPerEm, "ascent": font["hhea"].ascent,
                "descent": -font["hhea"].descent, "advances": advances, "inks": inks}
    return result


def main():
    logging.getLogger("fontTools").setLevel(logging.ERROR)  # the IPA faces' zero time stamps are no concern here
    parser = argparse.ArgumentParser()
    parser.add_argument("--faces", required=True, help="what porumea_describe prints")
    parser.add_argument("--page", required=True, help="the page's template, whose preloads this fills in")
    parser.add_argument("--page-out", help="where the page goes (the site's index.html unless given)")
    parser.add_argument("--out", required=True, help="the site's folder")
    parser.add_argument("--measures", help="where the first frame's measures go, for make_first_frame.mjs")
    parser.add_argument("sources", nargs="+")
    args = parser.parse_args()
    faces = json.loads(pathlib.Path(args.faces).read_text(encoding="utf-8"))["faces"]
    site = pathlib.Path(args.out)
    out = site / "fonts"
    shutil.rmtree(out, ignore_errors=True)  # no slice of an earlier cut stays behind
    out.mkdir(parents=True)
    text = characters(args.sources)
    with tempfile.TemporaryDirectory() as scratch, \
            concurrent.futures.ProcessPoolExecutor(max_workers=os.cpu_count()) as pool:
        # Each face's source for each weight: its installed font, or that font emboldened.
        sources = {}
        bold = {}
        for face in faces:
            path, _ = installed(face)
            sources[face["pageFile"], 400] = path
            if BOLD in face["weights"]:
                sources[face["pageFile"], BOLD] = os.path.join(scratch, f"{stem(face, BOLD)}.ttf")
                bold[face["pageFile"]] = pool.submit(embolden, path, sources[face["pageFile"], BOLD])
        jobs = []
        for face in faces:
            if has_narrow_space(face):
                jobs.append(pool.submit(cut_space, face, sources[face["pageFile"], 400], out))
            if 400 in face["weights"]:
                jobs.append(pool.submit(cut_startup, face, 400, sources[face["pageFile"], 400], out, text))
        slices = {}
        for face in faces:
            if BOLD in face["weights"]:
                bold[face["pageFile"]].result()
                jobs.append(pool.submit(cut_startup, face, BOLD, sources[face["pageFile"], BOLD], out, text))
            for weight in face["typedWeights"]:
                source = sources[face["pageFile"], weight]
                groups = slice_groups(source, text)
                slices.setdefault(face["pageFile"], {})[weight] = groups
                for first in range(0, len(groups), BATCH):
                    jobs.append(pool.submit(cut_batch, face, weight, source, out, groups[first:first + BATCH], first,
                                           scratch))
        for job in jobs:
            job.result()
    notices(faces, out, text, slices)
    (site / "fonts.css").write_text(font_faces(faces), encoding="utf-8")
    (site / "fonts-rest.js").write_text(rest_script(faces, slices, text), encoding="utf-8")
    # The slices, for the service worker to keep only those a visit has needed rather than all ten megabytes.
    on_demand = [f"fonts/{stem(face, weight)}-{number:03}.woff2" for face in faces
                 for weight, groups in slices.get(face["pageFile"], {}).items() for number in range(len(groups))]
    (out / ".on-demand").write_text("".join(f"{path}\n" for path in on_demand), encoding="utf-8")
    template = pathlib.Path(args.page).read_text(encoding="utf-8")
    page_out = pathlib.Path(args.page_out) if args.page_out else site / "index.html"
    page_out.write_text(page(template, faces), encoding="utf-8")
    if args.measures:
        pathlib.Path(args.measures).write_text(
            json.dumps(first_frame_measures(faces, out), ensure_ascii=False, sort_keys=True) + "\n", encoding="utf-8")
    (out / ".stamp").write_text("", encoding="utf-8")


if __name__ == "__main__":
    main()
