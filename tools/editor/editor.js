// The path editor: the map of a path tree as `pellam paths show` draws it,
// made to pan, zoom, switch layers and edit, and to export the edited tree
// as the bot's path file.
//
// The tree is a list of edges in slot order, [x1, y1, x2, y2] each; points
// are told apart by their coordinates, so moving a point moves it in every
// edge that uses it. The drawing's elements are kept and updated: edge i of
// the list is the drawing's i-th edge element, point i its i-th point.
(function () {
  'use strict';

  const SVG_NS = 'http://www.w3.org/2000/svg';
  const data = JSON.parse(document.getElementById('tree-data').textContent);
  const svg = document.querySelector('#map > svg');
  const mapBox = document.getElementById('map');
  const frame = data.frame;
  const SLOTS = data.slots;             // edges a path file holds
  const LINES_PER_SLOT = 4;
  const INT32_MIN = -2147483648;
  const INT32_MAX = 2147483647;
  const POINT_REACH_PX = 8;             // a click this close to a point takes it
  const EDGE_REACH_PX = 6;
  const DRAG_START_PX = 3;              // less is a click, not a drag

  const group = (name) => svg.querySelector('g.' + name);
  const layer = {
    edges: group('edges'),
    points: group('points'),
    deadEnds: group('dead-ends'),
    legs: group('legs'),
    routes: group('routes'),
  };
  const $ = (id) => document.getElementById(id);

  // ---- the tree

  const loaded = data.edges.map((e) => e.slice());
  let edges = loaded.map((e) => e.slice());
  let exported = JSON.stringify(edges);   // what the file on disk holds
  const undoStack = [];
  const redoStack = [];

  const keyOf = (x, y) => x + ',' + y;
  const pointText = (p) => '(' + p[0] + ', ' + p[1] + ')';
  const edgeText = (e) => pointText([e[0], e[1]]) + ' -> ' + pointText([e[2], e[3]]);
  const zeroLength = (e) => e[0] === e[2] && e[1] === e[3];
  const wholeLength = (e) => Math.trunc(Math.hypot(e[2] - e[0], e[3] - e[1]));
  const plural = (n, one, many) => n + ' ' + (n === 1 ? one : many);
  // The bot reads a path file up to the first edge whose start has a
  // coordinate 0, which stands for a missing position.
  const canStart = (p) => p[0] !== 0 && p[1] !== 0;

  // Points in the order first met (slot order, start first), the pieces the
  // tree falls into (edges are walked both ways), and its dead ends: points
  // of exactly one edge of non-zero length. Pieces are numbered in the order
  // of their first slot, as the workbench numbers them.
  function analyse(list) {
    const ids = new Map();
    const points = [];
    const idOf = (x, y) => {
      const key = keyOf(x, y);
      let id = ids.get(key);
      if (id === undefined) {
        id = points.length;
        ids.set(key, id);
        points.push([x, y]);
      }
      return id;
    };
    const start = [];
    const end = [];
    for (const e of list) {
      start.push(idOf(e[0], e[1]));
      end.push(idOf(e[2], e[3]));
    }
    const parent = points.map((_, i) => i);
    const root = (i) => {
      while (parent[i] !== i) i = parent[i] = parent[parent[i]];
      return i;
    };
    list.forEach((_, i) => {
      const a = root(start[i]);
      const b = root(end[i]);
      if (a !== b) parent[Math.max(a, b)] = Math.min(a, b);
    });
    const pieceOfRoot = new Map();
    const pieceOf = [];
    const pieces = [];
    points.forEach((_, p) => {
      const r = root(p);
      if (!pieceOfRoot.has(r)) {
        pieceOfRoot.set(r, pieces.length);
        pieces.push({ edges: 0, points: 0, firstSlot: 0 });
      }
      pieceOf[p] = pieceOfRoot.get(r);
      pieces[pieceOf[p]].points += 1;
    });
    list.forEach((_, i) => {
      const piece = pieces[pieceOf[start[i]]];
      piece.edges += 1;
      if (piece.firstSlot === 0) piece.firstSlot = i + 1;
    });
    const neighbours = points.map(() => new Set());
    list.forEach((e, i) => {
      if (zeroLength(e)) return;
      neighbours[start[i]].add(end[i]);
      neighbours[end[i]].add(start[i]);
    });
    const deadEnds = [];
    neighbours.forEach((n, p) => { if (n.size === 1) deadEnds.push(p); });
    return { points, ids, start, end, pieceOf, pieces, deadEnds };
  }

  let tree = analyse(edges);

  // ---- map and picture coordinates

  const toPictureX = (x) => frame.left + (x - frame.min_x) * frame.scale;
  const toPictureY = (y) => frame.top + (y - frame.min_y) * frame.scale;
  // One decimal, as the drawing writes its numbers.
  const num = (v) => {
    const text = v.toFixed(1);
    return text === '-0.0' ? '0.0' : text;
  };

  function pictureOfClient(clientX, clientY) {
    const m = svg.getScreenCTM().inverse();
    return new DOMPoint(clientX, clientY).matrixTransform(m);
  }
  // The map point under the pointer, unrounded.
  function mapOfClient(clientX, clientY) {
    const p = pictureOfClient(clientX, clientY);
    return [frame.min_x + (p.x - frame.left) / frame.scale, frame.min_y + (p.y - frame.top) / frame.scale];
  }
  // Screen pixels per map unit.
  const pixelsPerUnit = () => svg.getScreenCTM().a * frame.scale;

  // ---- drawing the tree's edits into the drawing's elements

  const colourOf = (piece) => data.colours[piece % data.colours.length];
  const markerOf = (piece) => 'url(#arrow-' + (piece % data.colours.length) + ')';

  function edgePathData(e) {
    const x1 = toPictureX(e[0]);
    const y1 = toPictureY(e[1]);
    const x2 = toPictureX(e[2]);
    const y2 = toPictureY(e[3]);
    return 'M' + num(x1) + ' ' + num(y1) + ' L' + num((x1 + x2) / 2) + ' ' + num((y1 + y2) / 2) +
      ' L' + num(x2) + ' ' + num(y2);
  }

  function setAttribute(el, name, value) {
    if (el.getAttribute(name) !== value) el.setAttribute(name, value);
  }

  // The layer's i-th child of a tag, made when missing; children past the
  // count are removed.
  function fitChildren(parent, count, make) {
    const children = Array.from(parent.children);
    for (let i = children.length; i < count; i += 1) {
      const el = make();
      parent.appendChild(el);
      children.push(el);
    }
    for (let i = count; i < children.length; i += 1) children[i].remove();
    return children.slice(0, count);
  }

  function makeEdgeElement() {
    const el = document.createElementNS(SVG_NS, 'path');
    el.setAttribute('class', 'edge');
    return el;
  }
  function makeCircle(className, r) {
    return () => {
      const el = document.createElementNS(SVG_NS, 'circle');
      el.setAttribute('class', className);
      el.setAttribute('r', r);
      return el;
    };
  }

  let edgeElements = [];
  let pointElements = [];

  function drawTree() {
    edgeElements = fitChildren(layer.edges, edges.length, makeEdgeElement);
    edges.forEach((e, i) => {
      const el = edgeElements[i];
      const piece = tree.pieceOf[tree.start[i]];
      setAttribute(el, 'data-edge', String(i));
      setAttribute(el, 'd', edgePathData(e));
      setAttribute(el, 'stroke', colourOf(piece));
      setAttribute(el, 'marker-mid', markerOf(piece));
      if (el.hasAttribute('stroke-dasharray')) el.removeAttribute('stroke-dasharray');
    });
    pointElements = fitChildren(layer.points, tree.points.length, makeCircle('point', '2.5'));
    tree.points.forEach((p, i) => {
      setAttribute(pointElements[i], 'cx', num(toPictureX(p[0])));
      setAttribute(pointElements[i], 'cy', num(toPictureY(p[1])));
    });
    const rings = fitChildren(layer.deadEnds, tree.deadEnds.length, makeCircle('dead-end', '6'));
    tree.deadEnds.forEach((p, i) => {
      setAttribute(rings[i], 'cx', num(toPictureX(tree.points[p][0])));
      setAttribute(rings[i], 'cy', num(toPictureY(tree.points[p][1])));
    });
    const edited = JSON.stringify(edges) !== JSON.stringify(loaded);
    svg.classList.toggle('edited', edited);
    for (const g of [layer.legs, layer.routes]) if (g) g.classList.toggle('stale', edited);
    $('stale').hidden = !edited || !hasContent(layer.legs, layer.routes);
  }

  // ---- what the editor marks over the drawing

  const overlay = document.createElementNS(SVG_NS, 'g');
  overlay.setAttribute('class', 'overlay');
  svg.appendChild(overlay);

  let selection = null;   // { kind: 'point', at: [x, y] } or { kind: 'edge', index }
  let tool = 'select';
  let pending = null;     // add: the start point chosen; join: the piece chosen
  let rubberTo = null;    // add: the map point under the pointer

  function markOverlay() {
    overlay.replaceChildren();
    edgeElements.forEach((el) => el.classList.remove('selected', 'chosen'));
    const ring = (p, className, r) => {
      const c = makeCircle(className, r)();
      c.setAttribute('cx', num(toPictureX(p[0])));
      c.setAttribute('cy', num(toPictureY(p[1])));
      overlay.appendChild(c);
    };
    if (selection && selection.kind === 'point') ring(selection.at, 'halo', '7');
    if (selection && selection.kind === 'edge') edgeElements[selection.index].classList.add('selected');
    if (tool === 'add' && pending) {
      ring(pending, 'start', '7');
      if (rubberTo) {
        const line = document.createElementNS(SVG_NS, 'line');
        line.setAttribute('class', 'rubber');
        line.setAttribute('x1', num(toPictureX(pending[0])));
        line.setAttribute('y1', num(toPictureY(pending[1])));
        line.setAttribute('x2', num(toPictureX(rubberTo[0])));
        line.setAttribute('y2', num(toPictureY(rubberTo[1])));
        overlay.appendChild(line);
      }
    }
    if (tool === 'join' && pending !== null) {
      edges.forEach((_, i) => {
        if (tree.pieceOf[tree.start[i]] === pending) edgeElements[i].classList.add('chosen');
      });
    }
  }

  // ---- the panel

  function say(text, refused) {
    const box = $('message');
    box.textContent = text;
    box.classList.toggle('refused', Boolean(refused));
  }
  const refuse = (text) => say(text, true);

  function describeTree() {
    const n = tree.pieces.length;
    const ends = tree.deadEnds.length;
    $('summary').textContent = plural(edges.length, 'edge', 'edges') + ' of the ' + SLOTS + ' a path file holds, ' +
      plural(tree.points.length, 'point', 'points') + ', ' + (n === 1 ? 'one piece' : plural(n, 'piece', 'pieces')) +
      ', ' + (ends === 0 ? 'no dead end' : plural(ends, 'dead end', 'dead ends')) + '.';
    const list = $('pieces');
    list.replaceChildren();
    tree.pieces.forEach((piece, i) => {
      const item = document.createElement('li');
      const swatch = document.createElement('span');
      swatch.className = 'swatch';
      swatch.style.background = colourOf(i);
      item.append(swatch, 'piece ' + (i + 1) + ': ' + plural(piece.edges, 'edge', 'edges') +
        ' from slot ' + piece.firstSlot);
      list.appendChild(item);
    });
  }

  function slotsOfPoint(p) {
    const slots = [];
    edges.forEach((e, i) => {
      if ((e[0] === p[0] && e[1] === p[1]) || (e[2] === p[0] && e[3] === p[1])) slots.push(i + 1);
    });
    return slots;
  }

  function describeSelection() {
    const box = $('selection');
    const form = $('point-form');
    form.hidden = true;
    if (!selection) {
      box.textContent = 'Nothing selected.';
    } else if (selection.kind === 'point') {
      const p = selection.at;
      const slots = slotsOfPoint(p);
      const piece = tree.pieceOf[tree.ids.get(keyOf(p[0], p[1]))] + 1;
      box.textContent = 'Point ' + pointText(p) + ', piece ' + piece + ', in ' +
        plural(slots.length, 'edge', 'edges') + ' (' + (slots.length === 1 ? 'slot ' : 'slots ') +
        slots.join(', ') + ').';
      form.hidden = false;
      $('point-x').value = String(p[0]);
      $('point-y').value = String(p[1]);
    } else {
      const i = selection.index;
      const e = edges[i];
      box.textContent = 'Edge in slot ' + (i + 1) + ': ' + edgeText(e) + ', ' + wholeLength(e) + ' units, piece ' +
        (tree.pieceOf[tree.start[i]] + 1) + '.';
    }
    $('delete').disabled = !selection;
  }

  function describeTools() {
    for (const button of document.querySelectorAll('[data-tool]')) {
      button.classList.toggle('active', button.dataset.tool === tool);
    }
    mapBox.classList.toggle('tool-add', tool === 'add');
    mapBox.classList.toggle('tool-join', tool === 'join');
    $('undo').disabled = undoStack.length === 0;
    $('redo').disabled = redoStack.length === 0;
  }

  function refresh() {
    tree = analyse(edges);
    if (selection && selection.kind === 'point' && !tree.ids.has(keyOf(selection.at[0], selection.at[1]))) {
      selection = null;
    }
    if (selection && selection.kind === 'edge' && selection.index >= edges.length) selection = null;
    drawTree();
    describeTree();
    describeSelection();
    describeTools();
    markOverlay();
  }

  // ---- edits

  // Every edit goes through here, so that it can be undone.
  function commit(next, text) {
    undoStack.push(edges);
    redoStack.length = 0;
    edges = next;
    refresh();
    say(text);
  }

  // Undo and redo: the tree comes off one stack, the one it replaces goes on the other.
  function travel(from, to, text) {
    if (from.length === 0) return;
    to.push(edges);
    edges = from.pop();
    selection = null;
    pending = null;
    refresh();
    say(text);
  }
  const undo = () => travel(undoStack, redoStack, 'Undone.');
  const redo = () => travel(redoStack, undoStack, 'Redone.');

  const isWhole32 = (v) => Number.isInteger(v) && v >= INT32_MIN && v <= INT32_MAX;

  // Why a point may not be moved to `to`; empty when it may.
  function whyNotAt(to) {
    if (!isWhole32(to[0]) || !isWhole32(to[1])) {
      return 'A path file holds whole numbers from ' + INT32_MIN + ' to ' + INT32_MAX + '.';
    }
    if (to[0] === 0 || to[1] === 0) {
      return 'A coordinate 0 stands for a missing position: the bot stops reading a path file at an edge ' +
        'that starts there, and walks to no such point.';
    }
    return '';
  }

  function movePoint(from, to) {
    if (from[0] === to[0] && from[1] === to[1]) return false;
    const why = whyNotAt(to);
    if (why) {
      refuse('The point ' + pointText(from) + ' stays where it is. ' + why);
      return false;
    }
    const onto = tree.ids.has(keyOf(to[0], to[1]));
    let moved = 0;
    const next = edges.map((e) => {
      const m = e.slice();
      if (m[0] === from[0] && m[1] === from[1]) { m[0] = to[0]; m[1] = to[1]; }
      if (m[2] === from[0] && m[3] === from[1]) { m[2] = to[0]; m[3] = to[1]; }
      if (m[0] !== e[0] || m[1] !== e[1] || m[2] !== e[2] || m[3] !== e[3]) moved += 1;
      return m;
    });
    selection = { kind: 'point', at: to };
    commit(next, 'Moved the point ' + pointText(from) + ' to ' + pointText(to) + ' in ' +
      plural(moved, 'edge', 'edges') + (onto ? ': it is one point with the point that was there.' : '.'));
    return true;
  }

  function deleteSelection() {
    if (!selection) {
      refuse('Select a point or an edge first.');
      return;
    }
    if (selection.kind === 'point') {
      const p = selection.at;
      const next = edges.filter((e) => !((e[0] === p[0] && e[1] === p[1]) || (e[2] === p[0] && e[3] === p[1])));
      const gone = edges.length - next.length;
      selection = null;
      commit(next, 'Deleted the point ' + pointText(p) + ' and its ' + plural(gone, 'edge', 'edges') +
        '; the edges behind them move down.');
    } else {
      const i = selection.index;
      const e = edges[i];
      const next = edges.filter((_, j) => j !== i);
      selection = null;
      commit(next, 'Deleted the edge of slot ' + (i + 1) + ', ' + edgeText(e) + '; the edges behind it move down one slot.');
    }
  }

  // Why a new edge from a to b may not be added; empty when it may.
  function whyNoEdge(a, b) {
    if (edges.length >= SLOTS) {
      return 'A path file holds at most ' + SLOTS + ' edges, and this tree has ' + edges.length +
        ': delete an edge before adding one.';
    }
    if (!canStart(a)) {
      return 'An edge cannot start at ' + pointText(a) + ': the bot stops reading a path file at an edge whose ' +
        'start has a coordinate 0.';
    }
    const why = whyNotAt(a) || whyNotAt(b);
    if (why) return why;
    const same = edges.findIndex((e) =>
      (e[0] === a[0] && e[1] === a[1] && e[2] === b[0] && e[3] === b[1]) ||
      (e[0] === b[0] && e[1] === b[1] && e[2] === a[0] && e[3] === a[1]));
    if (same >= 0) {
      return 'Slot ' + (same + 1) + ' already joins ' + pointText(a) + ' and ' + pointText(b) +
        ' (the bot walks edges both ways).';
    }
    return '';
  }

  function addEdge(a, b) {
    const why = whyNoEdge(a, b);
    if (why) {
      refuse('No edge added. ' + why);
      return false;
    }
    const e = [a[0], a[1], b[0], b[1]];
    commit(edges.concat([e]), 'Added slot ' + (edges.length + 1) + ': ' + edgeText(e) + ', ' + wholeLength(e) +
      ' units.');
    return true;
  }

  // Joins two pieces by an edge between their nearest points, from the one
  // met first (ties to the points met first), as `pellam paths join` does.
  function joinPieces(p, q) {
    let best = null;
    const square = (a, b) => {
      const dx = BigInt(a[0] - b[0]);
      const dy = BigInt(a[1] - b[1]);
      return dx * dx + dy * dy;
    };
    tree.points.forEach((_, a) => {
      if (tree.pieceOf[a] !== p) return;
      tree.points.forEach((__, b) => {
        if (tree.pieceOf[b] !== q) return;
        const lo = Math.min(a, b);
        const hi = Math.max(a, b);
        const d = square(tree.points[a], tree.points[b]);
        if (!best || d < best.d || (d === best.d && (lo < best.lo || (lo === best.lo && hi < best.hi)))) {
          best = { d, lo, hi };
        }
      });
    });
    let from = tree.points[best.lo];
    let to = tree.points[best.hi];
    if (!canStart(from) && canStart(to)) [from, to] = [to, from];
    const why = whyNoEdge(from, to);
    if (why) {
      refuse('The pieces are not joined. ' + why);
      return;
    }
    const e = [from[0], from[1], to[0], to[1]];
    commit(edges.concat([e]), 'Joined piece ' + (p + 1) + ' and piece ' + (q + 1) + ' by slot ' + (edges.length + 1) +
      ': ' + edgeText(e) + ', ' + wholeLength(e) + ' units.');
  }

  // ---- export

  // The tree as the bot's writer writes it: 500 slots of four lines, each
  // line ended by CR LF, the edges in slots 1, 2, ... and "0" in the rest.
  function pathFileText(list) {
    const lines = [];
    for (let s = 0; s < SLOTS; s += 1) {
      if (s < list.length) {
        lines.push(...list[s].map(String));
      } else {
        for (let k = 0; k < LINES_PER_SLOT; k += 1) lines.push('0');
      }
    }
    return lines.join('\r\n') + '\r\n';
  }

  function exportFile() {
    // Edits keep these true; a file that broke them would lose edges.
    if (edges.length > SLOTS) {
      refuse('Not exported: the tree has ' + edges.length + ' edges, more than the ' + SLOTS + ' a path file holds.');
      return;
    }
    const bad = edges.findIndex((e) => !canStart(e));
    if (bad >= 0) {
      refuse('Not exported: the edge of slot ' + (bad + 1) + ' starts at ' + pointText(edges[bad]) +
        ', and the bot would stop reading the file there.');
      return;
    }
    const blob = new Blob([pathFileText(edges)], { type: 'text/plain' });
    const link = document.createElement('a');
    link.href = URL.createObjectURL(blob);
    link.download = data.file;
    document.body.appendChild(link);
    link.click();
    link.remove();
    setTimeout(() => URL.revokeObjectURL(link.href), 10000);
    exported = JSON.stringify(edges);
    say('Exported ' + data.file + ': ' + plural(edges.length, 'edge', 'edges') +
      '. Put it in place of the old file while the bot is stopped.');
  }

  window.addEventListener('beforeunload', (event) => {
    if (JSON.stringify(edges) === exported) return;
    event.preventDefault();
    event.returnValue = '';
  });

  // ---- pan and zoom

  // The view to start from: the map's frame with its corners' coordinates.
  // Zooming out shows the title, the scale and the legend around it.
  const FRAME_MARGIN = 20;
  const frameBox = svg.querySelector('rect.frame').getBBox();
  const home = {
    x: frameBox.x - FRAME_MARGIN,
    y: frameBox.y - FRAME_MARGIN,
    width: frameBox.width + 2 * FRAME_MARGIN,
    height: frameBox.height + 2 * FRAME_MARGIN,
  };
  let view = Object.assign({}, home);
  const MIN_ZOOM = 0.25;
  const MAX_ZOOM = 200;
  const markerSize = Array.from(svg.querySelectorAll('defs marker')).map((m) => [m, Number(m.getAttribute('markerWidth'))]);

  function applyView() {
    svg.setAttribute('viewBox', [view.x, view.y, view.width, view.height].map((v) => v.toFixed(3)).join(' '));
    const zoom = home.width / view.width;
    // Points, rings, waypoints and arrows keep the size they are drawn at,
    // in screen pixels, whatever the zoom.
    const unzoom = 1 / svg.getScreenCTM().a;
    svg.style.setProperty('--unzoom', String(unzoom));
    for (const [marker, size] of markerSize) {
      marker.setAttribute('markerWidth', String(size * unzoom));
      marker.setAttribute('markerHeight', String(size * unzoom));
    }
    $('zoom').textContent = 'zoom ' + (zoom >= 10 ? zoom.toFixed(0) : zoom.toFixed(2).replace(/\.?0+$/, '')) + '×';
  }

  // Zooms by `factor`, keeping the picture point under (clientX, clientY) in place.
  function zoomAt(clientX, clientY, factor) {
    const zoom = home.width / view.width;
    const wanted = Math.min(MAX_ZOOM, Math.max(MIN_ZOOM, zoom * factor));
    const f = wanted / zoom;
    if (f === 1) return;
    const at = pictureOfClient(clientX, clientY);
    view = {
      x: at.x - (at.x - view.x) / f,
      y: at.y - (at.y - view.y) / f,
      width: view.width / f,
      height: view.height / f,
    };
    applyView();
  }
  function zoomAtCentre(factor) {
    const r = svg.getBoundingClientRect();
    zoomAt(r.left + r.width / 2, r.top + r.height / 2, factor);
  }

  // ---- pointing

  function distanceToSegment(p, e) {
    const dx = e[2] - e[0];
    const dy = e[3] - e[1];
    const length2 = dx * dx + dy * dy;
    let t = length2 === 0 ? 0 : ((p[0] - e[0]) * dx + (p[1] - e[1]) * dy) / length2;
    t = Math.max(0, Math.min(1, t));
    return Math.hypot(p[0] - (e[0] + t * dx), p[1] - (e[1] + t * dy));
  }

  const piecesShown = () => !svg.classList.contains('hide-pieces');

  function nearestPoint(at, exceptKey) {
    let best = null;
    let bestDistance = POINT_REACH_PX / pixelsPerUnit();
    tree.points.forEach((p) => {
      if (exceptKey && keyOf(p[0], p[1]) === exceptKey) return;
      const d = Math.hypot(p[0] - at[0], p[1] - at[1]);
      if (d <= bestDistance) {
        best = p;
        bestDistance = d;
      }
    });
    return best;
  }

  // What lies under the pointer: a point first, then an edge.
  function hit(at) {
    if (!piecesShown()) return null;
    const p = nearestPoint(at);
    if (p) return { kind: 'point', at: p.slice() };
    let best = null;
    let bestDistance = EDGE_REACH_PX / pixelsPerUnit();
    edges.forEach((e, i) => {
      const d = distanceToSegment(at, e);
      if (d <= bestDistance) {
        best = i;
        bestDistance = d;
      }
    });
    return best === null ? null : { kind: 'edge', index: best };
  }

  const pieceOfHit = (h) =>
    h.kind === 'point' ? tree.pieceOf[tree.ids.get(keyOf(h.at[0], h.at[1]))] : tree.pieceOf[tree.start[h.index]];

  let gesture = null;   // the pointer's press: what it started on and how far it went

  function showPointer(at, h) {
    let text = 'x ' + Math.round(at[0]) + ', y ' + Math.round(at[1]);
    if (h && h.kind === 'point') text += ' · point ' + pointText(h.at);
    if (h && h.kind === 'edge') text += ' · edge of slot ' + (h.index + 1);
    $('pointer').textContent = text;
    mapBox.classList.toggle('over-point', tool === 'select' && Boolean(h) && h.kind === 'point');
    mapBox.classList.toggle('over-edge', tool !== 'add' && Boolean(h) && h.kind === 'edge');
  }

  // The map point a dragged point would be dropped at: whole units, or on a
  // point close to it.
  function dropPoint(at, fromKey) {
    const onto = nearestPoint(at, fromKey);
    return onto ? onto.slice() : [Math.round(at[0]), Math.round(at[1])];
  }

  // While a point is dragged, its edges and circle follow the pointer.
  function previewMove(from, to) {
    edges.forEach((e, i) => {
      const m = e.slice();
      if (m[0] === from[0] && m[1] === from[1]) { m[0] = to[0]; m[1] = to[1]; }
      if (m[2] === from[0] && m[3] === from[1]) { m[2] = to[0]; m[3] = to[1]; }
      if (m[0] !== e[0] || m[1] !== e[1] || m[2] !== e[2] || m[3] !== e[3]) {
        edgeElements[i].setAttribute('d', edgePathData(m));
      }
    });
    const circle = pointElements[tree.ids.get(keyOf(from[0], from[1]))];
    circle.setAttribute('cx', num(toPictureX(to[0])));
    circle.setAttribute('cy', num(toPictureY(to[1])));
    overlay.replaceChildren();
    const c = makeCircle('halo', '7')();
    c.setAttribute('cx', num(toPictureX(to[0])));
    c.setAttribute('cy', num(toPictureY(to[1])));
    overlay.appendChild(c);
  }

  svg.addEventListener('pointerdown', (event) => {
    if (event.button !== 0) return;
    event.preventDefault();
    const at = mapOfClient(event.clientX, event.clientY);
    const h = tool === 'add' ? (piecesShown() ? nearestPointHit(at) : null) : hit(at);
    gesture = { x: event.clientX, y: event.clientY, view: Object.assign({}, view), hit: h, moved: false, to: null };
    if (tool === 'select' && h) {
      selection = h;
      refresh();
    }
    svg.setPointerCapture(event.pointerId);
  });

  function nearestPointHit(at) {
    const p = nearestPoint(at);
    return p ? { kind: 'point', at: p.slice() } : null;
  }

  svg.addEventListener('pointermove', (event) => {
    const at = mapOfClient(event.clientX, event.clientY);
    if (!gesture) {
      showPointer(at, tool === 'add' ? nearestPointHit(at) : hit(at));
      if (tool === 'add' && pending) {
        rubberTo = at;
        markOverlay();
      }
      return;
    }
    const dx = event.clientX - gesture.x;
    const dy = event.clientY - gesture.y;
    if (!gesture.moved && Math.hypot(dx, dy) < DRAG_START_PX) return;
    gesture.moved = true;
    const h = gesture.hit;
    if (tool === 'select' && h && h.kind === 'point') {
      gesture.to = dropPoint(at, keyOf(h.at[0], h.at[1]));
      previewMove(h.at, gesture.to);
      showPointer(at, null);
      return;
    }
    // Anything else dragged pans: the picture follows the pointer.
    mapBox.classList.add('panning');
    const ctm = svg.getScreenCTM();
    view.x = gesture.view.x - dx / ctm.a;
    view.y = gesture.view.y - dy / ctm.d;
    applyView();
  });

  function endGesture(event) {
    if (!gesture) return;
    const g = gesture;
    gesture = null;
    mapBox.classList.remove('panning');
    if (svg.hasPointerCapture(event.pointerId)) svg.releasePointerCapture(event.pointerId);
    if (event.type === 'pointercancel') {
      refresh();
      return;
    }
    const at = mapOfClient(event.clientX, event.clientY);
    if (g.moved) {
      if (tool === 'select' && g.hit && g.hit.kind === 'point' && g.to) {
        if (!movePoint(g.hit.at, g.to)) refresh();
      }
      return;
    }
    clickAt(at, g.hit);
  }
  svg.addEventListener('pointerup', endGesture);
  svg.addEventListener('pointercancel', endGesture);
  svg.addEventListener('pointerleave', () => { if (!gesture) $('pointer').textContent = ''; });

  function clickAt(at, h) {
    if (tool === 'select') {
      if (!h && selection) {
        selection = null;
        refresh();
      }
      return;
    }
    if (tool === 'add') {
      if (!piecesShown()) {
        refuse('Switch the pieces layer on to add edges.');
        return;
      }
      const target = h ? h.at : [Math.round(at[0]), Math.round(at[1])];
      if (!pending) {
        const why = whyNotAt(target);
        if (why) {
          refuse('No edge starts there. ' + why);
          return;
        }
        pending = target;
        refresh();
        say('The edge starts at ' + (h ? 'the point ' : 'a new point ') + pointText(target) +
          ': click its end, a point or an empty place.');
        return;
      }
      if (target[0] === pending[0] && target[1] === pending[1]) {
        pending = null;
        rubberTo = null;
        refresh();
        say('No edge started.');
        return;
      }
      if (addEdge(pending, target)) pending = target;
      markOverlay();
      return;
    }
    if (tool === 'join') {
      if (!h) {
        refuse(pending === null ? 'Click a point or an edge of the first piece.' : 'Click a point or an edge of the other piece.');
        return;
      }
      const piece = pieceOfHit(h);
      if (pending === null) {
        pending = piece;
        refresh();
        say('Piece ' + (piece + 1) + ' chosen: click a point or an edge of the piece to join it to.');
        return;
      }
      if (piece === pending) {
        refuse('Both are in piece ' + (piece + 1) + ': click a point or an edge of another piece.');
        return;
      }
      const first = pending;
      pending = null;
      joinPieces(first, piece);
      markOverlay();
    }
  }

  svg.addEventListener('wheel', (event) => {
    event.preventDefault();
    zoomAt(event.clientX, event.clientY, Math.pow(1.2, -event.deltaY / 100));
  }, { passive: false });

  // ---- controls

  function setTool(name) {
    tool = name;
    pending = null;
    rubberTo = null;
    refresh();
    const hints = {
      select: 'Click a point or an edge to select it; drag a point to move it.',
      add: 'Click the point the edge starts at, or an empty place for a new point.',
      join: 'Click a point or an edge of the first piece.',
    };
    say(hints[name]);
  }
  for (const button of document.querySelectorAll('[data-tool]')) {
    button.addEventListener('click', () => setTool(button.dataset.tool));
  }
  $('delete').addEventListener('click', deleteSelection);
  $('undo').addEventListener('click', undo);
  $('redo').addEventListener('click', redo);
  $('zoom-in').addEventListener('click', () => zoomAtCentre(1.5));
  $('zoom-out').addEventListener('click', () => zoomAtCentre(1 / 1.5));
  $('zoom-fit').addEventListener('click', () => {
    view = Object.assign({}, home);
    applyView();
  });
  $('export').addEventListener('click', exportFile);

  $('point-form').addEventListener('submit', (event) => {
    event.preventDefault();
    if (!selection || selection.kind !== 'point') return;
    const read = (id) => {
      const text = $(id).value.trim();
      return /^-?[0-9]+$/.test(text) ? Number(text) : NaN;
    };
    const to = [read('point-x'), read('point-y')];
    if (Number.isNaN(to[0]) || Number.isNaN(to[1])) {
      refuse('X and Y are whole numbers.');
      return;
    }
    movePoint(selection.at, to);
  });

  function hasContent(...groups) {
    return groups.some((g) => g && g.childElementCount > 0);
  }
  const layerGroups = {
    pieces: ['edges'],
    'dead-ends': ['dead-ends'],
    circuit: ['reach', 'legs', 'waypoints'],
    routes: ['routes'],
    walk: ['walk'],
  };
  for (const box of document.querySelectorAll('[data-layer]')) {
    const name = box.dataset.layer;
    const groups = layerGroups[name].map(group);
    // Layers the file gives nothing for stay on but cannot be switched.
    if (name !== 'pieces' && name !== 'dead-ends' && !hasContent(...groups)) {
      box.disabled = true;
      box.parentElement.classList.add('empty');
      box.parentElement.title = 'nothing to show';
    }
    box.addEventListener('change', () => {
      svg.classList.toggle('hide-' + name, !box.checked);
      if (name === 'pieces' && !box.checked) {
        selection = null;
        pending = null;
        refresh();
      }
    });
  }

  document.addEventListener('keydown', (event) => {
    const target = event.target;
    if (target instanceof HTMLInputElement || target instanceof HTMLTextAreaElement) return;
    const key = event.key;
    const ctrl = event.ctrlKey || event.metaKey;
    if (ctrl && (key === 'z' || key === 'Z')) {
      event.preventDefault();
      if (event.shiftKey) redo(); else undo();
    } else if (ctrl && (key === 'y' || key === 'Y')) {
      event.preventDefault();
      redo();
    } else if (ctrl) {
      return;
    } else if (key === 'Delete' || key === 'Backspace') {
      event.preventDefault();
      deleteSelection();
    } else if (key === 'Escape') {
      if (gesture) return;
      selection = null;
      pending = null;
      rubberTo = null;
      refresh();
      say('');
    } else if (key === 's' || key === 'S') {
      setTool('select');
    } else if (key === 'a' || key === 'A') {
      setTool('add');
    } else if (key === 'j' || key === 'J') {
      setTool('join');
    } else if (key === '+' || key === '=') {
      zoomAtCentre(1.5);
    } else if (key === '-') {
      zoomAtCentre(1 / 1.5);
    } else if (key === '0') {
      view = Object.assign({}, home);
      applyView();
    }
  });

  window.addEventListener('resize', applyView);

  // ---- start

  svg.removeAttribute('width');
  svg.removeAttribute('height');
  applyView();
  refresh();
  say('Click a point or an edge to select it; drag a point to move it.');
}());
