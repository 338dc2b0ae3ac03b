#!/usr/bin/python3
"""The path editor page in headless Chromium, driven by Selenium.

    editor_test.py --pellam BIN --write-edges BIN --examples DIR [--screenshot PNG]

Each test writes a path file, makes its editor page with `pellam paths show
FILE -o FILE.html`, works the page with the mouse and keyboard as a user
would, exports, and compares the file the browser saves with the file the
library's writer (`--write-edges`) writes for the edges expected. Chromium and
chromedriver come from PATH, or from PELLAM_CHROMIUM and PELLAM_CHROMEDRIVER.
"""
import argparse
import math
import os
import re
import shutil
import subprocess
import sys
import tempfile
import time
import unittest

try:
    from selenium import webdriver
    from selenium.common.exceptions import TimeoutException
    from selenium.webdriver.chrome.service import Service
    from selenium.webdriver.common.action_chains import ActionChains
    from selenium.webdriver.common.actions.action_builder import ActionBuilder
    from selenium.webdriver.common.actions.wheel_input import ScrollOrigin
    from selenium.webdriver.common.by import By
    from selenium.webdriver.common.keys import Keys
    from selenium.webdriver.support.ui import WebDriverWait
except ImportError as missing:
    sys.exit(f"editor_test: Selenium is missing ({missing}): install Debian's python3-selenium "
             f"and run this with /usr/bin/python3 (scripts/setup.sh)")

ARGS = None
SLOTS = 500
WAIT_SECONDS = 10

# Durotar's circuit: waypoint 1.
W1 = (4081, 4212)

# A tree recorded in two runs with the library's exports (as the workbench's
# tests record it): the second run starts 20 units from the first and begins
# with an edge from its start to itself, so the two pieces do not meet.
TWO_RUNS = [
    (4090, 4195, 4090, 4195), (4090, 4195, 4080, 4040), (4080, 4040, 4085, 3890),
    (4085, 3890, 4150, 4000), (4150, 4000, 4090, 4195),
    (4130, 4000, 4130, 4000), (4130, 4000, 4205, 3960), (4205, 3960, 4190, 3900),
    (4190, 3900, 4130, 4000),
]


def edges_of(text):
    """The edges a path file's text holds, up to its terminating slot."""
    lines = text.splitlines()
    edges = []
    for s in range(SLOTS):
        x1, y1, x2, y2 = (int(v) for v in lines[4 * s:4 * s + 4])
        if x1 == 0 or y1 == 0:
            break
        edges.append((x1, y1, x2, y2))
    return edges


def replace_point(edges, old, new):
    def moved(p):
        return new if p == old else p
    return [moved(e[:2]) + moved(e[2:]) for e in edges]


class Workspace:
    """Files of one run: path files, their pages, the reference files and the downloads."""

    def __init__(self):
        self.dir = tempfile.mkdtemp(prefix="pellam-editor-")
        self.downloads = os.path.join(self.dir, "downloads")
        os.mkdir(self.downloads)

    def path(self, name):
        return os.path.join(self.dir, name)

    def write_edges(self, name, edges):
        """A path file of these edges, written by the library's writer; its bytes."""
        out = self.path(name)
        text = "".join(f"{x1} {y1} {x2} {y2}\n" for x1, y1, x2, y2 in edges)
        subprocess.run([ARGS.write_edges, out], input=text.encode(), check=True)
        with open(out, "rb") as f:
            return f.read()

    def page(self, path_file, *options, html=None):
        """The editor page of a path file, with `pellam paths show` options."""
        html = html or path_file + ".html"
        run = subprocess.run([ARGS.pellam, "paths", "show", path_file, "-o", html, *options],
                             capture_output=True, text=True)
        if run.returncode != 0:
            raise AssertionError(f"pellam paths show failed ({run.returncode}): {run.stderr}")
        return html

    def check(self, path_file):
        return subprocess.run([ARGS.pellam, "paths", "check", path_file], capture_output=True, text=True)


def find_program(variable, names):
    if os.environ.get(variable):
        return os.environ[variable]
    for name in names:
        found = shutil.which(name)
        if found:
            return found
    sys.exit(f"editor_test: no {' or '.join(names)} on PATH (install Debian's {names[0]}, "
             f"or name it with {variable})")


def start_browser(downloads, profile):
    options = webdriver.ChromeOptions()
    options.binary_location = find_program("PELLAM_CHROMIUM", ["chromium", "chromium-browser"])
    for arg in ["--headless", "--disable-gpu", "--disable-quic", "--no-first-run",
                "--disable-background-networking", "--disable-component-update", "--disable-sync",
                f"--user-data-dir={profile}", "--window-size=1280,800", "--force-device-scale-factor=1"]:
        options.add_argument(arg)
    # Chromium's sandbox cannot start for root; anyone else keeps it.
    if os.geteuid() == 0:
        options.add_argument("--no-sandbox")
    options.add_experimental_option("prefs", {
        "download.default_directory": downloads,
        "download.prompt_for_download": False,
    })
    options.set_capability("goog:loggingPrefs", {"browser": "ALL"})
    # Leaving a page with edits not exported asks first; the tests go on.
    options.set_capability("unhandledPromptBehavior", "accept")
    # An explicit driver: Selenium must not look for one on the network.
    service = Service(executable_path=find_program("PELLAM_CHROMEDRIVER", ["chromedriver"]))
    driver = webdriver.Chrome(service=service, options=options)
    driver.execute_cdp_cmd("Page.setDownloadBehavior", {"behavior": "allow", "downloadPath": downloads})
    return driver


class Editor:
    """The editor page in the browser, worked as a user works it."""

    def __init__(self, driver, work):
        self.d = driver
        self.work = work

    def open(self, html):
        self.d.get("file://" + html)
        self.d.get_log("browser")  # a clean log for this page
        WebDriverWait(self.d, WAIT_SECONDS).until(lambda d: self.text("summary"))

    def console_errors(self):
        return [entry for entry in self.d.get_log("browser") if entry["level"] == "SEVERE"]

    def text(self, element_id):
        return self.d.find_element(By.ID, element_id).text

    def js(self, script, *args):
        return self.d.execute_script(script, *args)

    def view_box(self):
        return [float(v) for v in self.js("return document.querySelector('#map > svg').getAttribute('viewBox')").split()]

    def edge_elements(self):
        return self.js("return document.querySelectorAll('#map svg g.edges path.edge').length")

    def client_of(self, x, y):
        """Where a map point is in the window, in CSS pixels."""
        return self.js("""
            const f = JSON.parse(document.getElementById('tree-data').textContent).frame;
            const svg = document.querySelector('#map > svg');
            const p = new DOMPoint(f.left + (arguments[0] - f.min_x) * f.scale,
                                   f.top + (arguments[1] - f.min_y) * f.scale).matrixTransform(svg.getScreenCTM());
            return [p.x, p.y];""", x, y)

    def pixels_per_unit(self):
        return self.js("""
            const f = JSON.parse(document.getElementById('tree-data').textContent).frame;
            return document.querySelector('#map > svg').getScreenCTM().a * f.scale;""")

    def _pointer(self):
        return ActionBuilder(self.d, duration=0)

    def hover(self, x, y):
        cx, cy = self.client_of(x, y)
        actions = self._pointer()
        actions.pointer_action.move_to_location(round(cx), round(cy))
        actions.perform()

    def click_map(self, x, y):
        cx, cy = self.client_of(x, y)
        actions = self._pointer()
        actions.pointer_action.move_to_location(round(cx), round(cy)).click()
        actions.perform()

    def drag_client(self, start, end):
        actions = self._pointer()
        pointer = actions.pointer_action
        pointer.move_to_location(round(start[0]), round(start[1])).pointer_down()
        for k in range(1, 6):
            pointer.move_to_location(round(start[0] + (end[0] - start[0]) * k / 5),
                                     round(start[1] + (end[1] - start[1]) * k / 5))
        pointer.pointer_up()
        actions.perform()

    def drag_map(self, start, end):
        self.drag_client(self.client_of(*start), self.client_of(*end))

    def zoom_at(self, x, y, pixels_per_unit):
        """Turns the wheel over a map point until a map unit is that many pixels."""
        while self.pixels_per_unit() < pixels_per_unit:
            self.wheel(x, y, -300)

    def button(self, element_id):
        self.d.find_element(By.ID, element_id).click()

    def keys(self, *keys):
        ActionChains(self.d, duration=0).send_keys(*keys).perform()

    def control(self, key):
        ActionChains(self.d, duration=0).key_down(Keys.CONTROL).send_keys(key).key_up(Keys.CONTROL).perform()

    def wheel(self, x, y, delta):
        """Turns the wheel over a map point."""
        cx, cy = self.client_of(x, y)
        ActionChains(self.d, duration=0).scroll_from_origin(
            ScrollOrigin.from_viewport(round(cx), round(cy)), 0, delta).perform()

    def pointer_reads(self, x, y):
        """The status line reads the map point under the pointer, to the pixel."""
        text = self.text("pointer")
        read = re.match(r"x (-?\d+), y (-?\d+)", text)
        if not read:
            return False
        reach = 0.5 + 1 / self.pixels_per_unit()
        return abs(int(read.group(1)) - x) <= reach and abs(int(read.group(2)) - y) <= reach

    def layer(self, name):
        return self.d.find_element(By.CSS_SELECTOR, f"input[data-layer='{name}']")

    def shown(self, group):
        return self.js(f"return getComputedStyle(document.querySelector('#map svg g.{group}')).display") != "none"

    def export(self):
        """Clicks Export and gives the bytes of the file the browser saves."""
        for name in os.listdir(self.work.downloads):
            os.remove(os.path.join(self.work.downloads, name))
        self.button("export")

        def saved(_):
            names = os.listdir(self.work.downloads)
            return names if names and not any(n.endswith(".crdownload") for n in names) else None
        try:
            names = WebDriverWait(self.d, WAIT_SECONDS, poll_frequency=0.02).until(saved)
        except TimeoutException:
            raise AssertionError("the export saved no file; the page says: " + self.text("message"))
        if len(names) != 1:
            raise AssertionError(f"the export saved {names}")
        with open(os.path.join(self.work.downloads, names[0]), "rb") as f:
            return names[0], f.read()


class EditorTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.work = Workspace()
        cls.driver = start_browser(cls.work.downloads, cls.work.path("profile"))
        cls.page = Editor(cls.driver, cls.work)
        with open(os.path.join(ARGS.examples, "PathFile1.txt"), "rb") as f:
            cls.bundled_bytes = f.read()
        cls.bundled = edges_of(cls.bundled_bytes.decode())
        shutil.copy(os.path.join(ARGS.examples, "PathFile1.txt"), cls.work.path("PathFile1.txt"))
        cls.bundled_page = cls.work.page(cls.work.path("PathFile1.txt"))
        os.mkdir(cls.work.path("two-runs"))
        cls.work.write_edges("two-runs/PathFile1.txt", TWO_RUNS)
        cls.two_runs_page = cls.work.page(cls.work.path("two-runs/PathFile1.txt"))

    @classmethod
    def tearDownClass(cls):
        cls.driver.quit()
        shutil.rmtree(cls.work.dir, ignore_errors=True)

    def tearDown(self):
        self.assertEqual(self.page.console_errors(), [])

    def assertExports(self, edges, name="PathFile1.txt"):
        """The export is the library's file of these edges, under the input's name."""
        saved_name, saved = self.page.export()
        self.assertEqual(saved_name, name)
        self.assertEqual(edges_of(saved.decode()), list(edges))
        self.assertEqual(saved, self.work.write_edges("expected.txt", edges))
        return saved

    def assertDrawnAsTheToolDrew(self, html):
        """At load, the page's own analysis of the tree (pieces, points, dead
        ends) gives the elements the tool drew."""
        with open(html, encoding="utf-8") as f:
            page = f.read()
        drawn = {
            "edge": re.findall(r'<path class="edge" data-edge="\d+" d="[^"]*" stroke="([^"]*)" marker-mid="([^"]*)"', page),
            "point": re.findall(r'<circle class="point" cx="([^"]*)" cy="([^"]*)"', page),
            "dead-end": re.findall(r'<circle class="dead-end" cx="([^"]*)" cy="([^"]*)"', page),
        }
        shown = self.page.js("""
            const svg = document.querySelector('#map > svg');
            const all = (selector, names) => Array.from(svg.querySelectorAll(selector), (el) => names.map((n) => el.getAttribute(n)));
            return {edge: all('g.edges path.edge', ['stroke', 'marker-mid']),
                    point: all('g.points circle.point', ['cx', 'cy']),
                    'dead-end': all('g.dead-ends circle.dead-end', ['cx', 'cy'])};""")
        for kind, elements in drawn.items():
            self.assertEqual(len(shown[kind]), len(elements), kind)
            for tool, page_element in zip(elements, shown[kind]):
                if kind == "edge":
                    self.assertEqual(list(tool), page_element)
                else:
                    for a, b in zip(tool, page_element):
                        self.assertAlmostEqual(float(a), float(b), delta=0.051)
        # The panel's pieces are the legend's.
        legend = re.findall(r'<g class="legend-piece"[^>]*>.*?<text[^>]*>([^<]*)</text>', page)
        self.assertEqual(self.page.text("pieces").splitlines(), legend)

    def assertChecksClean(self, saved, clean=True):
        out = self.work.path("exported/PathFile1.txt")
        os.makedirs(os.path.dirname(out), exist_ok=True)
        with open(out, "wb") as f:
            f.write(saved)
        check = self.work.check(out)
        self.assertEqual(check.returncode == 0, clean, check.stdout + check.stderr)
        return check.stdout

    def test_page_shows_the_tree_and_exports_it_unchanged(self):
        self.page.open(self.bundled_page)
        self.assertEqual(self.page.edge_elements(), len(self.bundled))
        # Layers the file gives nothing for cannot be switched.
        self.assertFalse(self.page.layer("walk").is_enabled())
        self.assertFalse(self.page.layer("routes").is_enabled())
        self.assertIn("12 edges of the 500", self.page.text("summary"))
        self.assertIn("one piece", self.page.text("summary"))
        self.assertEqual(self.page.text("stale"), "")
        # The file the library wrote comes back byte for byte.
        self.assertEqual(self.assertExports(self.bundled), self.bundled_bytes)

    def test_zoom_pan_and_the_coordinates_under_the_pointer(self):
        self.page.open(self.bundled_page)
        point = self.bundled[3][:2]
        self.page.hover(*point)
        self.assertTrue(self.page.pointer_reads(*point), self.page.text("pointer"))
        self.assertIn(f"point ({point[0]}, {point[1]})", self.page.text("pointer"))

        home = self.page.view_box()
        self.page.button("zoom-in")
        zoomed = self.page.view_box()
        self.assertAlmostEqual(zoomed[2], home[2] / 1.5, delta=0.01)
        self.assertNotEqual(zoomed, home)
        # The wheel zooms about the pointer: the point stays under it.
        before = self.page.client_of(*point)
        self.page.wheel(*point, -300)
        self.assertLess(self.page.view_box()[2], zoomed[2])
        after = self.page.client_of(*point)
        self.assertLess(math.dist(before, after), 2)
        # Dragging the map's background pans it.
        box = self.page.view_box()
        empty = self.page.client_of(point[0] + 150, point[1] + 60)
        self.page.drag_client(empty, (empty[0] - 80, empty[1] - 40))
        panned = self.page.view_box()
        self.assertEqual(panned[2:], box[2:])
        self.assertGreater(panned[0], box[0])
        self.assertGreater(panned[1], box[1])
        # Zoomed and panned, the pointer still reads the map right.
        self.page.hover(*point)
        self.assertTrue(self.page.pointer_reads(*point), self.page.text("pointer"))
        self.page.keys("0")
        self.assertEqual(self.page.view_box(), home)

    def test_layers_switch_off_and_on_without_touching_the_tree(self):
        walk = self.work.path("walk.jsonl")
        with open(walk, "w") as f:
            f.write('{"x":4090,"y":4190}\n{"x":4085,"y":4100,"combat":true}\n{"x":4082,"y":3990}\n')
        self.page.open(self.work.page(self.work.path("PathFile1.txt"), "--route", "4082,3890:4320,3650",
                                      "--walk", walk, html=self.work.path("layers.html")))
        for name, groups in [("pieces", ["edges", "points"]), ("dead-ends", ["dead-ends"]),
                             ("circuit", ["reach", "legs", "waypoints"]), ("routes", ["routes"]),
                             ("walk", ["walk"])]:
            box = self.page.layer(name)
            box.click()
            for g in groups:
                self.assertFalse(self.page.shown(g), f"{name} off: {g}")
            box.click()
            for g in groups:
                self.assertTrue(self.page.shown(g), f"{name} on: {g}")
        # With the pieces off, a click selects nothing.
        self.page.layer("pieces").click()
        self.page.click_map(*self.bundled[1][:2])
        self.assertEqual(self.page.text("selection"), "Nothing selected.")
        self.page.layer("pieces").click()
        self.assertEqual(self.assertExports(self.bundled), self.bundled_bytes)

    def test_moving_a_point_moves_it_in_every_edge(self):
        self.page.open(self.bundled_page)
        point = self.bundled[3][:2]
        uses = sum(point in (e[:2], e[2:]) for e in self.bundled)
        self.assertGreaterEqual(uses, 2)
        # Dragged 40 units west and 40 south: where the mouse lets go, to the unit.
        target = (point[0] - 40, point[1] + 40)
        self.page.drag_map(point, target)
        moved_to = tuple(int(v) for v in re.search(r"to \((-?\d+), (-?\d+)\)", self.page.text("message")).groups())
        tolerance = 1 + 1 / self.page.pixels_per_unit()
        self.assertLessEqual(abs(moved_to[0] - target[0]), tolerance)
        self.assertLessEqual(abs(moved_to[1] - target[1]), tolerance)
        self.assertIn(f"in {uses} edges", self.page.text("message"))
        self.assertEqual(self.page.edge_elements(), len(self.bundled))
        self.assertNotEqual(self.page.text("stale"), "")
        expected = replace_point(self.bundled, point, moved_to)
        self.assertExports(expected)

        # Typed coordinates move the selected point exactly.
        for field, value in [("point-x", "4301"), ("point-y", "3702")]:
            box = self.driver.find_element(By.ID, field)
            box.clear()
            box.send_keys(value)
        self.driver.find_element(By.CSS_SELECTOR, "#point-form button").click()
        expected = replace_point(expected, moved_to, (4301, 3702))
        saved = self.assertExports(expected)
        self.assertChecksClean(saved)

        # A point dropped on another is one point with it.
        other = self.bundled[5][:2]
        self.page.drag_map((4301, 3702), other)
        self.assertIn("one point with the point that was there", self.page.text("message"))
        expected = replace_point(expected, (4301, 3702), other)
        self.assertExports(expected)

        # Coordinates the file cannot hold are refused, and the tree stays.
        for x, y in [("0", "3702"), ("4301", "99999999999")]:
            self.driver.find_element(By.ID, "point-x").clear()
            self.driver.find_element(By.ID, "point-x").send_keys(x)
            self.driver.find_element(By.ID, "point-y").clear()
            self.driver.find_element(By.ID, "point-y").send_keys(y)
            self.driver.find_element(By.CSS_SELECTOR, "#point-form button").click()
            self.assertIn("stays where it is", self.page.text("message"))
        self.assertExports(expected)

    def test_deleting_edges_and_points(self):
        self.page.open(self.bundled_page)
        # An edge, clicked at its middle and deleted with the key.
        slot = 7
        e = self.bundled[slot - 1]
        self.page.click_map((e[0] + e[2]) / 2, (e[1] + e[3]) / 2)
        self.assertIn(f"Edge in slot {slot}:", self.page.text("selection"))
        self.page.keys(Keys.DELETE)
        expected = self.bundled[:slot - 1] + self.bundled[slot:]
        self.assertEqual(self.page.edge_elements(), len(expected))
        self.assertExports(expected)
        # A point, with every edge that uses it, by the button: the one by
        # waypoint 1, which the check then finds far from the tree.
        point = (4092, 4190)
        self.page.click_map(*point)
        self.assertIn(f"Point {point[0], point[1]}, piece 1, in 2 edges (slots 4, 5)".replace("'", ""),
                      self.page.text("selection"))
        self.page.button("delete")
        expected = [x for x in expected if point not in (x[:2], x[2:])]
        self.assertEqual(self.page.edge_elements(), len(expected))
        report = self.assertChecksClean(self.assertExports(expected), clean=False)
        self.assertIn("waypoint 1", report)
        # Undone twice, the tree is the file again; redone, the edge is gone again.
        self.page.control("z")
        self.page.button("undo")
        self.assertEqual(self.assertExports(self.bundled), self.bundled_bytes)
        self.page.control("y")
        self.assertExports(self.bundled[:slot - 1] + self.bundled[slot:])

    def test_adding_edges(self):
        self.page.open(self.bundled_page)
        a = self.bundled[1][2:]
        b = self.bundled[8][2:]
        self.assertFalse(any({x[:2], x[2:]} == {a, b} for x in self.bundled))
        self.page.button("tool-add")
        self.page.click_map(*a)
        self.page.click_map(*b)
        expected = self.bundled + [a + b]
        self.assertIn(f"Added slot {len(expected)}", self.page.text("message"))
        # The next edge starts where the last ended; an empty place is a new point.
        fresh = (b[0] + 60, b[1] + 45)
        self.page.click_map(*fresh)
        added = tuple(int(v) for v in re.findall(r"-> \((-?\d+), (-?\d+)\)", self.page.text("message"))[0])
        self.assertLessEqual(math.dist(added, fresh), 1 + 1 / self.page.pixels_per_unit())
        expected.append(b + added)
        self.page.keys(Keys.ESCAPE)
        self.assertExports(expected)
        # An edge the tree holds, either way, is refused.
        self.page.click_map(*b)
        self.page.click_map(*a)
        self.assertIn("already joins", self.page.text("message"))
        self.assertExports(expected)

    def test_a_file_without_edges_takes_new_points(self):
        # Of no zone, so that the map is around (0, 0) and not around a circuit.
        self.work.write_edges("empty.txt", [])
        self.page.open(self.work.page(self.work.path("empty.txt")))
        self.assertEqual(self.page.edge_elements(), 0)
        self.page.button("tool-add")
        # A coordinate 0 is a missing position to the bot: no edge starts there.
        self.page.click_map(0, 30)
        self.assertIn("No edge starts there", self.page.text("message"))
        self.page.click_map(50, 50)
        self.page.click_map(80, 60)
        self.assertIn("Added slot 1: (50, 50) -> (80, 60)", self.page.text("message"))
        self.assertEqual(self.page.edge_elements(), 1)
        self.assertExports([(50, 50, 80, 60)], name="empty.txt")

    def test_joining_two_pieces_as_the_workbench_joins_them(self):
        self.page.open(self.two_runs_page)
        self.assertDrawnAsTheToolDrew(self.two_runs_page)
        self.assertIn("2 pieces", self.page.text("summary"))
        self.page.button("tool-join")
        first = TWO_RUNS[2]
        self.page.click_map((first[0] + first[2]) / 2, (first[1] + first[3]) / 2)
        self.page.click_map(*TWO_RUNS[7][:2])
        self.assertIn("Joined piece 1 and piece 2", self.page.text("message"))
        self.assertIn("one piece", self.page.text("summary"))
        # The same edge as `pellam paths join` adds.
        joined = self.work.path("two-runs/joined.txt")
        subprocess.run([ARGS.pellam, "paths", "join", self.work.path("two-runs/PathFile1.txt"), "-o", joined],
                       check=True, capture_output=True)
        with open(joined, "rb") as f:
            expected = edges_of(f.read().decode())
        self.assertEqual(len(expected), len(TWO_RUNS) + 1)
        saved = self.assertExports(expected)
        self.assertChecksClean(saved)

    def test_a_full_file_takes_no_more_edges(self):
        # 500 edges in two pieces: two parallel roads of 250 edges, 40 units apart.
        roads = [[(1000 + 8 * i, 2000 + 3 * (i % 2) + 40 * r, 1008 + 8 * i, 2000 + 3 * ((i + 1) % 2) + 40 * r)
                  for i in range(250)] for r in range(2)]
        full = roads[0] + roads[1]
        os.makedirs(self.work.path("full"), exist_ok=True)
        written = self.work.write_edges("full/PathFile1.txt", full)
        full_page = self.work.page(self.work.path("full/PathFile1.txt"))
        self.page.open(full_page)
        self.assertEqual(self.page.edge_elements(), SLOTS)
        self.assertDrawnAsTheToolDrew(full_page)
        self.assertIn("500 edges of the 500", self.page.text("summary"))
        a, b = roads[0][125][:2], roads[1][125][:2]
        # Points 8 units apart: zoomed in until they are far apart on the screen.
        self.page.zoom_at(*a, 4)
        self.page.button("tool-join")
        self.page.click_map(*a)
        self.page.click_map(*b)
        self.assertIn("at most 500 edges", self.page.text("message"))
        self.page.button("tool-add")
        self.page.click_map(*a)
        self.page.click_map(*b)
        self.assertIn("at most 500 edges", self.page.text("message"))
        self.assertEqual(self.page.edge_elements(), SLOTS)
        self.assertEqual(self.assertExports(full), written)
        # One edge out, one in: the file is full again.
        self.page.keys(Keys.ESCAPE)
        self.page.button("tool-select")
        e = roads[1][124]
        self.page.click_map((e[0] + e[2]) / 2, (e[1] + e[3]) / 2)
        self.assertIn("Edge in slot 375:", self.page.text("selection"))
        self.page.keys(Keys.DELETE)
        self.page.button("tool-add")
        self.page.click_map(*a)
        self.page.click_map(*b)
        self.assertIn("Added slot 500", self.page.text("message"))
        self.assertExports(roads[0] + roads[1][:124] + roads[1][125:] + [a + b])

    def test_screenshot_for_the_docs(self):
        if not ARGS.screenshot:
            self.skipTest("no --screenshot")
        self.page.open(self.two_runs_page)
        self.page.button("tool-join")
        first = TWO_RUNS[2]
        self.page.click_map((first[0] + first[2]) / 2, (first[1] + first[3]) / 2)
        self.page.hover(*TWO_RUNS[7][:2])
        self.driver.save_screenshot(ARGS.screenshot)


def main():
    global ARGS
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--pellam", required=True, help="the pellam program")
    parser.add_argument("--write-edges", required=True, help="the library's writer of path files")
    parser.add_argument("--examples", required=True, help="the examples folder (PathFile1.txt)")
    parser.add_argument("--screenshot", help="where to save the screenshot of the editor that the docs show")
    ARGS, rest = parser.parse_known_args()
    started = time.monotonic()
    result = unittest.main(module=sys.modules[__name__], argv=[sys.argv[0]] + rest, exit=False, verbosity=2).result
    print(f"editor_test: {time.monotonic() - started:.1f} s")
    sys.exit(0 if result.wasSuccessful() else 1)


if __name__ == "__main__":
    main()
