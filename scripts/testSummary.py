#!/usr/bin/env python3
"""Prints the summary that closes scripts/test.

    testSummary.py BUILD_ROOT STAGES_FILE PRESET... [--ccache-before F --ccache-after F]

For each build it reads CTest's JUnit report (build/<preset>/ctest-report.xml)
and the GoogleTest reports of its programs (build/<preset>/gtest-reports/*.xml),
and prints the stage times, the tests and cases run, the tests that took
longer than ten seconds and the compiler cache's hit rate during the run.
Last come the failures, where a cut log still shows them: each failed
case with the first lines of its message, or, for a program that left no
failed case (it crashed or was stopped), the last lines of its output.
"""
import argparse
import pathlib
import xml.etree.ElementTree as ET

SLOW_SECONDS = 10.0
FAILURE_LINES = 6  # per failed case, and per crashed program (its output's end)


def ctest_results(path):
    """(name, seconds, status) of every CTest test, or None without a report."""
    if not path.exists():
        return None
    results = []
    for case in ET.parse(path).getroot().iter("testcase"):
        status = case.get("status", "run")
        if case.find("failure") is not None:
            status = "failed"
        results.append((case.get("name"), float(case.get("time", "0")), status))
    return results


def gtest_cases(folder):
    """(cases run, cases skipped, slow cases) over the GoogleTest reports."""
    run = skipped = 0
    slow = []
    for report in sorted(folder.glob("*.xml")):
        try:
            root = ET.parse(report).getroot()
        except ET.ParseError:
            continue  # a program that crashed leaves a cut report; CTest names it
        for case in root.iter("testcase"):
            if case.get("status") is None:
                continue  # a listing of the cases (--gtest_list_tests), not a run
            if case.get("result") == "skipped" or case.find("skipped") is not None:
                skipped += 1
            else:
                run += 1
            seconds = float(case.get("time", "0"))
            if seconds > SLOW_SECONDS:
                slow.append((f"{case.get('classname')}.{case.get('name')}", seconds))
    return run, skipped, slow


def failed_cases(folder):
    """{program: [(case, first lines of its failure)]} over the GoogleTest reports."""
    failures = {}
    for report in sorted(folder.glob("*.xml")):
        try:
            root = ET.parse(report).getroot()
        except ET.ParseError:
            continue
        for case in root.iter("testcase"):
            for failure in case.findall("failure"):
                text = failure.get("message") or failure.text or ""
                lines = text.strip().splitlines()[:FAILURE_LINES]
                failures.setdefault(report.stem, []).append((f"{case.get('classname')}.{case.get('name')}", lines))
    return failures


def ctest_output_tail(path, name):
    """The last lines of the output CTest kept of the test."""
    for case in ET.parse(path).getroot().iter("testcase"):
        if case.get("name") == name:
            out = case.find("system-out")
            if out is not None and out.text:
                return out.text.rstrip().splitlines()[-FAILURE_LINES:]
    return []


def ccache_counts(path):
    counts = {}
    if path:
        for line in pathlib.Path(path).read_text().splitlines():
            key, _, value = line.partition("\t")
            if value.strip().isdigit():
                counts[key] = int(value)
    return counts


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("build_root", type=pathlib.Path)
    parser.add_argument("stages", type=pathlib.Path)
    parser.add_argument("presets", nargs="+")
    parser.add_argument("--ccache-before")
    parser.add_argument("--ccache-after")
    args = parser.parse_args()

    print("\n== Summary")
    if args.stages.exists():
        print(args.stages.read_text(), end="")

    failure_report = []
    for preset in args.presets:
        folder = args.build_root / preset
        results = ctest_results(folder / "ctest-report.xml")
        if results is None:
            continue
        run, skipped, slow_cases = gtest_cases(folder / "gtest-reports")
        failed = [name for name, _, status in results if status == "failed"]
        print(f"{preset}: {len(results)} CTest tests, {run} GoogleTest cases run"
              f" ({skipped} skipped), {len(failed)} failed")
        for name, seconds, _ in sorted(results, key=lambda r: -r[1]):
            if seconds > SLOW_SECONDS:
                print(f"  slow test  {seconds:7.1f} s  {name}")
        for name, seconds in sorted(slow_cases, key=lambda c: -c[1]):
            print(f"  slow case  {seconds:7.1f} s  {name}")
        cases = failed_cases(folder / "gtest-reports")
        for name in failed:
            failure_report.append(f"{preset}: {name} failed")
            if cases.get(name):
                for case, lines in cases[name]:
                    failure_report.append(f"  {case}")
                    failure_report += [f"    {line}" for line in lines]
            else:
                failure_report += [f"    {line}" for line in ctest_output_tail(folder / "ctest-report.xml", name)]

    before = ccache_counts(args.ccache_before)
    after = ccache_counts(args.ccache_after)
    if after:
        def delta(key):
            return after.get(key, 0) - before.get(key, 0)
        hits = delta("direct_cache_hit") + delta("preprocessed_cache_hit")
        misses = delta("cache_miss")
        if hits + misses:
            print(f"ccache: {hits} hits, {misses} misses ({100.0 * hits / (hits + misses):.1f}% hits)")
    if failure_report:
        print("failures:")
        print("\n".join(failure_report))


if __name__ == "__main__":
    main()
