#!/usr/bin/env python3
"""An independent model of the binary compressor, written from the format's
description, used to make the golden vectors of binaryCompressionTest.cpp.

Usage:
  compressionReference.py HEX      prints the compressed form in hex
  compressionReference.py --golden prints the rows of the golden table
"""
import sys
import zlib

ESCAPE, SWITCH = 0xA9, 0xBD
SLOTS, EMPTY = 18211, 0xFFFF


def run_length(data):
    out, i = [], 0
    while i < len(data):
        b, r = data[i], 1
        while r < 256 and i + r < len(data) and data[i + r] == b:
            r += 1
        if r == 1:
            out += [b] if b != ESCAPE else [ESCAPE, 0]
        elif r == 2 and b != ESCAPE:
            out += [b, b]
        else:
            out += [ESCAPE, r - 1, b]
        i += r
    return out


def lzw_items(symbols):
    """(value, width) items and the widest width."""
    items, width, limit, nxt, widest = [], 9, 511, 257, 9
    slots, table = [EMPTY] * SLOTS, {}
    prefix, length = symbols[0], 1

    def probe(p, c, matching):
        h = (c << 6) ^ p
        step = 1 if h == 0 else SLOTS - h
        while True:
            code = slots[h]
            if code == EMPTY or (matching and table[code] == (p, c)):
                return h
            h = (h - step) % SLOTS

    for c in symbols[1:]:
        if length < 200:
            h = probe(prefix, c, True)
            if slots[h] != EMPTY:
                prefix, length = slots[h], length + 1
                continue
        else:
            h = probe(prefix, c, False)
        slots[h], table[nxt] = nxt, (prefix, c)
        nxt += 1
        items.append((prefix, width))
        prefix, length = c, 1
        if nxt > limit:
            if width < 14:
                width += 1
                limit = (1 << width) - 1
                widest = max(widest, width)
            else:
                slots, table, width, nxt, limit = [EMPTY] * SLOTS, {}, 9, 257, 511
    items.append((prefix, width))
    return items, widest


def code_stream(items):
    bits, code_mode, held = [], False, []

    def put(v, w):
        bits.extend((v >> i) & 1 for i in range(w))

    for v, w in items:
        plain = v < 256 and v != SWITCH
        if not code_mode:
            if plain:
                put(v, 8)
            else:
                put(SWITCH, 8)
                code_mode = True
                put(256 if v == SWITCH else v, w)
        elif plain:
            held.append((v, w))
            if 8 * (len(held) + 1) + held[0][1] <= sum(hw for _, hw in held):
                put(SWITCH, held[0][1])
                for hv, _ in held:
                    put(hv, 8)
                held, code_mode = [], False
        else:
            for hv, hw in held:
                put(hv, hw)
            held = []
            put(256 if v == SWITCH else v, w)
    for hv, hw in held:
        put(hv, hw)
    bits += [0] * (-len(bits) % 8)
    return bytes(sum(bits[i + k] << k for k in range(8)) for i in range(0, len(bits), 8))


def compress(data):
    n = len(data)
    if n < 24:
        return bytes(data)
    items, widest = lzw_items(run_length(data))
    stream = code_stream(items)
    length = n.to_bytes(4, "little")
    if 6 + len(stream) > n + 6:
        return b"X\x00" + length + bytes(data)
    out = bytearray(b"X" + bytes([((widest - 9) << 1) | 1]) + length + stream)
    if len(out) < 24:
        out += bytes(24 - len(out))
    if len(out) == 24:
        out[1] |= 0x80
    return bytes(out)


def generated(seed, size, alphabet):
    """The test's generator: a 32-bit LCG picking from the alphabet (all
    bytes when it is empty)."""
    x, out = seed, bytearray()
    for _ in range(size):
        x = (x * 1103515245 + 12345) & 0xFFFFFFFF
        v = (x >> 16) & 0xFFFF
        out.append(alphabet[v % len(alphabet)] if alphabet else v & 0xFF)
    return bytes(out)


GOLDEN = [
    (1, 24, b""), (2, 100, b"\xa9\xbd"), (3, 1000, b"ab\xbd"), (4, 5000, b"\xa9\xa9\xbd\x00\x01"),
    (5, 3000, b"abcdefgh"), (6, 70000, b"xyz\xbd"), (7, 300000, b"abcdefghijklm\xa9\xbd"),
    (8, 5000, b""), (9, 2000, b"\x00"),
]

if __name__ == "__main__":
    if sys.argv[1] == "--golden":
        for seed, size, alphabet in GOLDEN:
            c = compress(generated(seed, size, alphabet))
            text = "".join("\\x%02X" % b for b in alphabet)
            print('      {%d, %d, "%s"sv, %d, 0x%08Xu},' % (seed, size, text, len(c), zlib.crc32(c)))
    else:
        print(compress(bytes.fromhex(sys.argv[1])).hex().upper())
