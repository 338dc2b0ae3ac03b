#!/usr/bin/env python3
"""Pellam's documentation: the README and the pages of docs/.

  docs.py html SOURCE_DIR OUT_DIR    the pages as HTML for a browser (the Windows package)
  docs.py links ROOT                 checks every link of the Markdown pages under ROOT
  docs.py links --html ROOT          the same for the HTML pages under ROOT
  docs.py layers SOURCE_DIR [--check] writes docs/dev/layers.svg from cmake/CheckLayers.cmake

Markdown is read as GitHub reads it: cmark-gfm renders every page, so code
spans and blocks are never taken for links, and headings get the anchors
GitHub gives them. The HTML pages carry those anchors as ids, and their links
to other pages lead to the .html page. Links to the web are not fetched.
Exit status: 0 done (no broken link), 1 a broken link or an out-of-date picture.
"""

import argparse
import html
import os
import re
import shutil
import subprocess
import sys
import unicodedata
import urllib.parse

CMARK_EXTENSIONS = ["-e", "table", "-e", "autolink", "-e", "strikethrough"]


def markdown_pages(root):
    """The README and every page of docs/ under root, as paths relative to it."""
    pages = ["README.md"] if os.path.isfile(os.path.join(root, "README.md")) else []
    for folder, _, files in os.walk(os.path.join(root, "docs")):
        for name in files:
            if name.endswith(".md"):
                pages.append(os.path.relpath(os.path.join(folder, name), root))
    return sorted(pages)


def render(path, cmark):
    """A Markdown page's body as cmark-gfm renders it (raw HTML left out, as on GitHub's comments)."""
    done = subprocess.run([cmark, "--to", "html", *CMARK_EXTENSIONS, path], capture_output=True, check=False)
    if done.returncode != 0:
        raise SystemExit(f"docs.py: {cmark} could not render {path}: {done.stderr.decode(errors='replace')}")
    return done.stdout.decode("utf-8")


def slug(text):
    """The anchor GitHub gives a heading: its text in lower case, without
    punctuation or symbols, spaces as hyphens."""
    kept = (c for c in text.lower() if c in "-_ " or unicodedata.category(c)[0] in "LNM")
    return "".join(kept).replace(" ", "-")


HEADING = re.compile(r"<h([1-6])>(.*?)</h\1>", re.S)
TAG = re.compile(r"<[^>]+>")
LINK = re.compile(r'<(a|img)\b[^>]*?\b(href|src)="([^"]*)"')
SCHEME = re.compile(r"^[a-zA-Z][a-zA-Z0-9+.-]*:")


def with_anchors(body):
    """The body with an id on every heading, as GitHub makes them (a repeated
    heading gets -1, -2, ...), and the list of those ids."""
    seen = {}
    ids = []

    def add_id(match):
        base = slug(html.unescape(TAG.sub("", match.group(2))))
        anchor, count = base, seen.get(base, 0)
        while anchor in seen:
            count += 1
            anchor = f"{base}-{count}"
        seen[base] = count
        seen[anchor] = 0
        ids.append(anchor)
        return f'<h{match.group(1)} id="{html.escape(anchor, quote=True)}">{match.group(2)}</h{match.group(1)}>'

    return HEADING.sub(add_id, body), ids


def links(body):
    """Every link and picture of a page's HTML: (kind, target as written, decoded)."""
    for match in LINK.finditer(body):
        yield match.group(1), urllib.parse.unquote(html.unescape(match.group(3)))


def split_target(target):
    path, _, anchor = target.partition("#")
    return path, anchor


# --- html -------------------------------------------------------------------

PAGE = """<!DOCTYPE html>
<html lang="en">
<head>
<meta charset="utf-8">
<title>{title}</title>
<style>
body {{ max-width: 60em; margin: 2em auto; padding: 0 1em; font-family: sans-serif; line-height: 1.45; }}
code, pre {{ font-family: Consolas, monospace; background: #f4f4f4; }}
pre {{ padding: 0.6em; overflow-x: auto; }}
table {{ border-collapse: collapse; margin: 1em 0; }}
th, td {{ border: 1px solid #ccc; padding: 0.25em 0.5em; vertical-align: top; text-align: left; }}
img {{ max-width: 100%; }}
nav {{ font-size: 0.9em; border-bottom: 1px solid #ccc; padding-bottom: 0.3em; }}
</style>
</head>
<body>
<nav><a href="{readme}">Pellam</a> · <a href="{index}">Documentation</a></nav>
{body}</body>
</html>
"""


def as_html_link(target):
    """A link to a Markdown page of the docs leads to its HTML page."""
    if SCHEME.match(target) or target.startswith("#"):
        return target
    path, hash_, anchor = target.partition("#")
    if path.endswith(".md"):
        path = path[:-3] + ".html"
    return path + hash_ + anchor


def write_html(source, out, cmark):
    """Every page as HTML under out, with the pictures of docs/ beside them;
    the pictures of examples/ stay where the package has them."""
    for folder, _, files in os.walk(os.path.join(source, "docs")):
        for name in files:
            if name.endswith((".svg", ".png")):
                relative = os.path.relpath(os.path.join(folder, name), source)
                os.makedirs(os.path.dirname(os.path.join(out, relative)), exist_ok=True)
                shutil.copyfile(os.path.join(source, relative), os.path.join(out, relative))
    for page in markdown_pages(source):
        body, _ = with_anchors(render(os.path.join(source, page), cmark))
        body = re.sub(r'(<a\b[^>]*?\bhref=")([^"]*)"', lambda m: m.group(1) + as_html_link(m.group(2)) + '"', body)
        heading = HEADING.search(body)
        title = html.unescape(TAG.sub("", heading.group(2))) if heading else "Pellam"
        here = os.path.dirname(page)
        target = os.path.join(out, page[:-3] + ".html")
        os.makedirs(os.path.dirname(target), exist_ok=True)
        with open(target, "w", encoding="utf-8", newline="\n") as f:
            f.write(PAGE.format(title=html.escape(title), body=body,
                                readme=os.path.relpath("README.html", here or ".").replace(os.sep, "/"),
                                index=os.path.relpath("docs/README.html", here or ".").replace(os.sep, "/")))


# --- links ------------------------------------------------------------------

def check_links(root, pages, read_page, start):
    """Broken links of `pages` (paths under root); read_page gives a page's
    HTML with its heading ids and the list of those ids. Every page but
    `start` must be linked from another."""
    problems = []
    parsed = {page: read_page(page) for page in pages}
    linked = set()
    for page, (body, _) in parsed.items():
        for kind, target in links(body):
            if SCHEME.match(target):
                continue  # the web, mail: not fetched
            path, anchor = split_target(target)
            where = f"{page}: {'picture' if kind == 'img' else 'link'} {target}"
            if path:
                resolved = os.path.normpath(os.path.join(os.path.dirname(page), path))
                if resolved.startswith(".."):
                    problems.append(f"{where}: leads out of {root}")
                    continue
                full = os.path.join(root, resolved)
                if os.path.isdir(full):
                    problems.append(f"{where}: a folder, not a page")
                    continue
                if not os.path.isfile(full):
                    problems.append(f"{where}: no such file")
                    continue
            else:
                resolved = page
            linked.add(resolved)
            if anchor:
                if resolved not in parsed:
                    problems.append(f"{where}: an anchor into a file that is not a page of the docs")
                elif anchor not in parsed[resolved][1]:
                    problems.append(f"{where}: {resolved} has no heading with the anchor #{anchor}")
    for page in pages:
        if page != start and page not in linked:
            problems.append(f"{page}: no page links to it")
    return problems


def html_pages(root):
    pages = []
    for folder, _, files in os.walk(root):
        pages += [os.path.relpath(os.path.join(folder, f), root) for f in files if f.endswith(".html")]
    return sorted(pages)


def read_html(root, page):
    with open(os.path.join(root, page), encoding="utf-8") as f:
        body = f.read()
    return body, re.findall(r'<h[1-6] id="([^"]*)"', body)


# --- layers -----------------------------------------------------------------

def layer_order(source):
    """The layers bottom up, as the include check orders them."""
    with open(os.path.join(source, "cmake", "CheckLayers.cmake"), encoding="utf-8") as f:
        match = re.search(r"^set\(layers ([^)]*)\)", f.read(), re.M)
    if not match:
        raise SystemExit("docs.py: cmake/CheckLayers.cmake has no line set(layers ...)")
    return match.group(1).split()


def layers_svg(layers):
    """Boxes stacked bottom up, one a layer, the lowest first in the order."""
    width, box, gap, top = 520, 34, 8, 44
    height = top + len(layers) * (box + gap) + 30
    out = [f'<svg xmlns="http://www.w3.org/2000/svg" width="{width}" height="{height}" '
           f'viewBox="0 0 {width} {height}" font-family="sans-serif" font-size="14">',
           '<title>The library\'s layers, bottom up</title>',
           f'<rect width="{width}" height="{height}" fill="#ffffff"/>',
           '<text x="20" y="26" font-size="16" font-weight="bold">The library\'s layers: '
           'each includes only those below it</text>']
    for rank, layer in enumerate(layers):
        y = top + (len(layers) - 1 - rank) * (box + gap)
        shade = 235 - rank * 9
        out.append(f'<rect x="20" y="{y}" width="400" height="{box}" rx="4" '
                   f'fill="rgb({shade},{shade + 8},255)" stroke="#4a5a8a"/>')
        out.append(f'<text x="34" y="{y + 22}"><tspan font-weight="bold">{rank + 1}. {layer}</tspan>'
                   f'<tspan fill="#444"> src/{layer}/</tspan></text>')
    arrow_top, arrow_bottom = top + 4, top + len(layers) * (box + gap) - gap - 4
    out.append(f'<line x1="460" y1="{arrow_top}" x2="460" y2="{arrow_bottom - 10}" stroke="#4a5a8a" stroke-width="3"/>')
    out.append(f'<polygon points="452,{arrow_bottom - 12} 468,{arrow_bottom - 12} 460,{arrow_bottom}" fill="#4a5a8a"/>')
    out.append(f'<text x="478" y="{(arrow_top + arrow_bottom) // 2}" transform="rotate(90 478 '
               f'{(arrow_top + arrow_bottom) // 2})" text-anchor="middle" fill="#4a5a8a">includes</text>')
    out.append(f'<text x="20" y="{height - 10}" font-size="12" fill="#444">Written by tools/docs/docs.py '
               'from the order of cmake/CheckLayers.cmake.</text>')
    out.append("</svg>")
    return "\n".join(out) + "\n"


# --- the commands -----------------------------------------------------------

def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--cmark", default="cmark-gfm", help="the cmark-gfm program")
    commands = parser.add_subparsers(dest="command", required=True)
    h = commands.add_parser("html", help="the pages as HTML")
    h.add_argument("source")
    h.add_argument("out")
    l = commands.add_parser("links", help="check every link")
    l.add_argument("--html", action="store_true", help="check the HTML pages instead of the Markdown ones")
    l.add_argument("root")
    p = commands.add_parser("layers", help="the picture of the layers")
    p.add_argument("source")
    p.add_argument("--check", action="store_true", help="only check that docs/dev/layers.svg is up to date")
    a = parser.parse_args()

    if a.command == "html":
        write_html(a.source, a.out, a.cmark)
        return 0
    if a.command == "links":
        if a.html:
            pages = html_pages(a.root)
            problems = check_links(a.root, pages, lambda page: read_html(a.root, page), "README.html")
        else:
            pages = markdown_pages(a.root)
            problems = check_links(a.root, pages, lambda page: with_anchors(render(os.path.join(a.root, page), a.cmark)),
                                   "README.md")
        if not pages:
            problems.append(f"no page under {a.root}")
        for problem in problems:
            print(f"docs.py: {problem}", file=sys.stderr)
        print(f"docs.py: {len(pages)} pages under {a.root}: "
              f"{f'{len(problems)} broken' if problems else 'every link leads somewhere'}",
              file=sys.stderr if problems else sys.stdout)
        return 1 if problems else 0
    picture = layers_svg(layer_order(a.source))
    path = os.path.join(a.source, "docs", "dev", "layers.svg")
    if a.check:
        with open(path, encoding="utf-8") as f:
            if f.read() != picture:
                print(f"docs.py: {path} is not the picture of cmake/CheckLayers.cmake's order: "
                      "run scripts/update-docs.sh", file=sys.stderr)
                return 1
        return 0
    with open(path, "w", encoding="utf-8", newline="\n") as f:
        f.write(picture)
    return 0


if __name__ == "__main__":
    sys.exit(main())
