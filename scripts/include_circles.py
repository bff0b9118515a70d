#!/usr/bin/env python3
"""Lists include circles between the files of src/.

A header and its source are one unit (PageRenderer.h and PageRenderer.cpp): a unit
depends on every unit whose header either of its files includes. A circle of units means
that neither can be read, built or tested without the other. Exits 1 when any is found.

    scripts/include_circles.py [src-folder]
"""
import os
import re
import sys

INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"', re.M)


def units(root):
    found = {}
    for folder, _, files in os.walk(root):
        for name in files:
            stem, ext = os.path.splitext(name)
            if ext not in ('.h', '.cpp'):
                continue
            path = os.path.join(folder, name)
            unit = os.path.relpath(os.path.join(folder, stem), root)
            found.setdefault(unit, []).append(path)
    return found


def resolve(root, including, target):
    for base in (os.path.dirname(including), root):
        candidate = os.path.normpath(os.path.join(base, target))
        if os.path.isfile(candidate):
            return os.path.relpath(os.path.splitext(candidate)[0], root)
    return None


def edges(root, found):
    graph = {unit: set() for unit in found}
    for unit, paths in found.items():
        for path in paths:
            with open(path, encoding='utf-8', errors='replace') as f:
                for target in INCLUDE.findall(f.read()):
                    other = resolve(root, path, target)
                    if other and other != unit and other in graph:
                        graph[unit].add(other)
    return graph


def circles(graph):
    # Tarjan's strongly connected components; every component of two or more is a circle.
    index, low, stack, on_stack, result = {}, {}, [], set(), []
    counter = [0]

    def visit(v):
        index[v] = low[v] = counter[0]
        counter[0] += 1
        stack.append(v)
        on_stack.add(v)
        for w in sorted(graph[v]):
            if w not in index:
                visit(w)
                low[v] = min(low[v], low[w])
            elif w in on_stack:
                low[v] = min(low[v], index[w])
        if low[v] == index[v]:
            component = []
            while True:
                w = stack.pop()
                on_stack.discard(w)
                component.append(w)
                if w == v:
                    break
            if len(component) > 1:
                result.append(sorted(component))

    sys.setrecursionlimit(10000)
    for v in sorted(graph):
        if v not in index:
            visit(v)
    return result


def main():
    root = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), '..', 'src')
    root = os.path.normpath(root)
    found = circles(edges(root, units(root)))
    for component in found:
        print('circle: ' + ' <-> '.join(component))
    print(f'{len(found)} include circle(s)')
    return 1 if found else 0


if __name__ == '__main__':
    sys.exit(main())
