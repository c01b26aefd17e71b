"""Checks compile-time integral limits and conversions against exact
integer arithmetic and Python's own int-to-float rounding.

Input lines (decimal, values as 64-bit patterns with their signed flag):
  L kind bits lowest highest          limits of the signed range
  F bits flag realbits                integer to the nearest real
  C kind bits bits flag none          carried over: refused
  C kind bits bits flag rbits rflag   carried over: the result
kind is S (signed target) or U (unsigned target).
Prints "ok <lines>" or one line per disagreement.
"""
import struct
import sys

M64 = 1 << 64


def signed(bits):
    return bits - M64 if bits >= 1 << 63 else bits


def value(bits, flag):
    return signed(bits) if flag else bits


def limits(kind, width):
    if kind == "U":
        return 0, (1 << width) - 1
    if width == 1:
        return 0, 1
    return -(1 << (width - 1)), (1 << (width - 1)) - 1


def carried(kind, width, bits, flag):
    """The result (value, flag) or None."""
    if kind == "U":
        # Compared unsigned; a negative value is wrapped once.
        negative = flag and bits >= 1 << 63
        top = M64 - 1 if width >= 63 else (1 << width) - 1
        if not negative:
            return (bits, flag) if bits <= top else None
        if width <= 32:
            r = signed(bits) + (1 << width)
            return r % M64, r < 0
        return bits, False
    # Compared signed on the 64 bits.
    v = signed(bits)
    low = 0 if width == 1 else -(1 << (width - 1))
    positive_top = (1 << (width - 1)) - 1
    top = (1 << 63) - 1 if width >= 63 else (1 << width) - 1
    if low <= v <= positive_top:
        return bits, flag
    if positive_top < v <= top:
        r = v - (1 << width)
        return r % M64, r < 0
    return None


def real_bits(x):
    return struct.unpack("<Q", struct.pack("<d", x))[0]


def main(path):
    count = 0
    bad = []
    with open(path) as lines:
        for line in lines:
            f = line.split()
            if not f:
                continue
            count += 1
            if f[0] == "L":
                want = limits(f[1], int(f[2]))
                got = (int(f[3]), int(f[4]))
            elif f[0] == "F":
                want = real_bits(float(value(int(f[1]), f[2] == "1")))
                got = int(f[3])
            else:
                want = carried(f[1], int(f[2]), int(f[3]), f[4] == "1")
                got = None if f[5] == "none" else (int(f[5]), f[6] == "1")
            if want != got:
                bad.append(f"{line.strip()}: Python {want}")
    for b in bad:
        print(b)
    if not bad:
        print(f"ok {count}")


main(sys.argv[1])
