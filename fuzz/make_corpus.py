#!/usr/bin/env python3
# Writes the seed games of fuzz/corpus in the op encoding of window_events_fuzz.cpp; run it after changing that.
# Texts are typed as raw units (op 12), so the seeds do not depend on the order of the fuzz target's vocabulary.
import pathlib

CELL_CLICK_BASE = 81  # form.controls(): Label18(0..80), then Label19(0..80), then Label16(0..8)
TEXT1, TEXT2, TEXT3, TEXT5 = range(4)


def button(k):  # Click on Command k, 1..14
    return [15, k - 1]


def type_text(box, text):
    data = text.encode("utf-16-be")
    units = len(data) // 2
    assert units < 256
    return [12, box, units] + list(data)


def type_units(box, units):
    out = [12, box, len(units)]
    for u in units:
        out += [u >> 8, u & 0xFF]
    return out


def keystroke(box, unit):  # unit 0 removes the last one
    return [14, box, unit >> 8, unit & 0xFF]


def huge(box, vocabulary_index, times):
    return [13, box, vocabulary_index, times >> 8, times & 0xFF]


def press_tile(k):
    return [5, k]


def click_cell(i):
    return [0, CELL_CLICK_BASE + i]


def play_right(i):
    return [6, i, 0]


PLAY_ALL = [7]
TICK = [8]


def ticks(b):  # 1 + 16 b ticks
    return [9, b]


def misses(count):
    # A tile, then a cell that is given in problem 1 (cell 0 is given there), so the click is a miss.
    out = []
    for k in range(count):
        out += press_tile(k % 9) + click_cell(0)
    return out


seeds = {
    "digits_solved": button(13) + type_text(TEXT1, "1") + button(1) + TICK + ticks(3) + PLAY_ALL + button(2) + button(2),
    "signs_ten_misses": button(12) + type_text(TEXT1, "1") + button(1) + misses(12) + button(2) + TICK,
    "own_word_above_bmp": button(11) + type_text(TEXT5, "𠀋𡈽𡌛𡑮𡢽𠮟𡚴𡸴𣇄") + type_text(TEXT1, "42") + button(1)
    + sum((play_right(i) for i in range(0, 81, 7)), []),
    "proverb_panels": type_text(TEXT1, "7") + button(14) + button(9) + button(10) + button(10) + button(8)
    + play_right(40) + button(2) + button(2) + button(2) + ticks(255),
    "proverb_numbers": type_text(TEXT1, "1e308") + button(14) + type_text(TEXT1, "-1") + button(14)
    + type_text(TEXT1, "１００．５") + button(14) + PLAY_ALL,
    "selectors": type_text(TEXT1, "32768") + button(3) + type_text(TEXT1, "1e-308") + button(4)
    + type_text(TEXT1, "300.5") + button(5) + type_text(TEXT1, "0.5") + button(6) + button(7) + button(7)
    + huge(TEXT1, 0, 5000) + button(3) + type_text(TEXT1, "－３２７６９") + button(6),
    "repeated_symbols": button(11) + type_text(TEXT5, "ああいうえおかきく") + type_text(TEXT1, "1") + button(1)
    + PLAY_ALL,
    "empty_word": button(11) + type_text(TEXT5, "") + type_text(TEXT1, "300") + button(1) + PLAY_ALL + button(1),
    "answer_view_then_set": button(13) + type_text(TEXT1, "5") + button(1) + button(2) + button(1) + button(2)
    + play_right(3) + misses(10) + button(1),
    "lone_surrogates": button(11)
    + type_units(TEXT5, [0xD800, 0x3042, 0xDC00, 0xD83D, 0xDE00, 0xD83D, 0x3044, 0xDFFF, 0x3046, 0xD800])
    + type_text(TEXT1, "2") + button(1) + PLAY_ALL,
    "keystrokes": keystroke(TEXT1, 0) + keystroke(TEXT1, ord("3")) + keystroke(TEXT1, ord("0"))
    + keystroke(TEXT1, ord("0")) + keystroke(TEXT1, 0) + button(13) + button(1) + keystroke(TEXT5, 0)
    + keystroke(TEXT5, 0xD800) + button(1),
    "answer_view_runs": button(13) + button(1) + [3, 0, 0xFF] + button(2) + PLAY_ALL + [3, 1, 0x40] + [3, 4, 0x20],
    "selectors_past_the_top": type_text(TEXT1, "1.7976931348623157e308") + button(4) + button(4)
    + type_text(TEXT1, "-1.7976931348623157e308") + button(3) + button(5) + button(6),
    "hidden_controls": [0, 0, 4, 5, 0, 200, 0, 229] + button(13) + button(1) + [0, 0, 4, 100],
}

corpus = pathlib.Path(__file__).resolve().parent / "corpus"
corpus.mkdir(exist_ok=True)
for name, data in seeds.items():
    assert all(0 <= b < 256 for b in data), name
    (corpus / name).write_bytes(bytes(data))
print(f"{len(seeds)} seeds in {corpus}")
