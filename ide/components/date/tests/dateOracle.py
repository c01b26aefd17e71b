#!/usr/bin/env python3
"""Expected values for the date library's tests, from Python's datetime and
dateutil (the outside oracle). Writes little-endian binary records to a file:

  days FILE    every day of years 1 to 9999, in order of its ordinal (the
               day number): year (uint16), month, day, ISO weekday, ISO week
               and ISO year - year + 1 (uint8 each)
  months FILE  for every day of 2000 to 2030, in order, and every n from
               -30 to 30: the ordinal of day + relativedelta(months=n) (int32)
  easter FILE  for every year from 1583 to 4099: the ordinal of its Easter
               Sunday by dateutil's Western method (int32)
"""
import sys
from array import array
from datetime import date


def days():
    out = bytearray()
    from_ordinal = date.fromordinal
    for ordinal in range(1, date(9999, 12, 31).toordinal() + 1):
        d = from_ordinal(ordinal)
        iso = d.isocalendar()
        out += d.year.to_bytes(2, "little")
        out += bytes((d.month, d.day, iso[2], iso[1], iso[0] - d.year + 1))
    return out


def months():
    from dateutil.relativedelta import relativedelta
    steps = [relativedelta(months=n) for n in range(-30, 31)]
    out = array("i")
    for ordinal in range(date(2000, 1, 1).toordinal(), date(2030, 12, 31).toordinal() + 1):
        d = date.fromordinal(ordinal)
        out.extend((d + step).toordinal() for step in steps)
    return out


def easter():
    from dateutil.easter import easter as easter_sunday, EASTER_WESTERN
    return array("i", (easter_sunday(year, EASTER_WESTERN).toordinal() for year in range(1583, 4100)))


def main():
    mode, path = sys.argv[1], sys.argv[2]
    table = {"days": days, "months": months, "easter": easter}[mode]()
    if isinstance(table, array) and sys.byteorder != "little":
        table.byteswap()
    with open(path, "wb") as f:
        f.write(table)


if __name__ == "__main__":
    main()
