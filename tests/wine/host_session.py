#!/usr/bin/env python3
"""The host's Wine tests' two sides of a session.

  host_session.py script PLAY_JSON SCRIPT [--orders N]
      The stand-in window's script from `pellam play --json --verbose`: the
      lines drawn before each order (the first N orders), and how many key
      and button events that order sends.

  host_session.py check EXPECTED HOST_JSON STANDIN_LOG [--orders N]
      The host's orders and tooltips against the session's expected output,
      and what the stand-in window received against those orders, decoded
      with the French layout's keys.
"""
import json
import re
import sys

# The French layout: character -> (virtual key, scan code), as the keyboard
# of a French Windows sends them.
FRENCH = {
    '&': (0x31, 0x02), 'é': (0x32, 0x03), '"': (0x33, 0x04), "'": (0x34, 0x05),
    '(': (0x35, 0x06), '-': (0x36, 0x07), 'è': (0x37, 0x08), '_': (0x38, 0x09),
    'ç': (0x39, 0x0A), 'à': (0x30, 0x0B), ')': (0xDB, 0x0C), '=': (0xBB, 0x0D),
    ';': (0xBE, 0x33), 'ù': (0xC0, 0x28), '*': (0xDC, 0x2B), ' ': (0x20, 0x39),
    'TAB': (0x09, 0x0F), 'ESC': (0x1B, 0x01),
}
for row, first in (('azertyuiop', 0x10), ('qsdfghjklm', 0x1E), ('wxcvbn', 0x2C)):
    for i, letter in enumerate(row):
        FRENCH[letter] = (ord(letter.upper()), first + i)
CHARACTER = {'TAB': 0x09, 'ESC': 0x1B}

EVENTS_OF = {'tap': 2, 'hold': 1, 'release': 1, 'click': 2}
TRAILER = ' ' * 12


def read_json_lines(path):
    with open(path, encoding='utf-8') as f:
        return [json.loads(line) for line in f if line.strip().startswith('{')]


def make_script(play_json, script_path, orders=None):
    segments, lines = [], []
    for e in read_json_lines(play_json):
        if e['event'] == 'line':
            if len(e['colours']) <= 25:  # a longer raw line is no line of the add-on
                lines.append(e['colours'])
        elif e['event'] == 'ordre':
            segments.append((sum(EVENTS_OF.get(c['cmd'], 0) for c in e['commands']), lines))
            lines = []
    with open(script_path, 'w') as out:
        for events, seg_lines in segments[:orders]:
            out.write('segment %d\n' % events)
            for colours in seg_lines:
                out.write('line ' + ' '.join('0x%06X' % c for c in colours) + '\n')


def expected_events(text_path):
    """(kind, text) of the ordre and tooltip lines of an expected output."""
    out = []
    for line in open(text_path, encoding='utf-8'):
        m = re.match(r'^\d+:\d\d:\d\d\.\d{3}  (ordre|tooltip) +(.*)$', line.rstrip('\n'))
        if m:
            out.append((m.group(1), m.group(2)))
    return out


def host_events(path):
    out = []
    for e in read_json_lines(path):
        if e['event'] == 'ordre':
            out.append(('ordre', e['framed'], e))
        elif e['event'] == 'tooltip':
            text = e['text'][:-len(TRAILER)] if e['text'].endswith(TRAILER) else e['text']
            if text:
                out.append(('tooltip', text, e))
    return out


def split_by_order(events):
    """The tooltips before the first order, then each order with the tooltips after it."""
    before, orders = [], []
    for kind, text, *_ in events:
        if kind == 'ordre':
            orders.append((text, []))
        elif orders:
            orders[-1][1].append(text)
        else:
            before.append(text)
    return before, orders


def is_subsequence(wanted, within):
    it = iter(within)
    return all(any(w == x for x in it) for w in wanted)


def decoded_input(order_event):
    """What the window receives for an order: (what, detail) tuples."""
    out = []
    for c in order_event['commands']:
        if c['cmd'] in ('tap', 'hold', 'release'):
            vk, scan = FRENCH[c['key'].lower() if len(c['key']) == 1 else c['key']]
            if c['cmd'] != 'release':
                out.append(('keydown', 'vk=%02X scan=%02X' % (vk, scan)))
                char = CHARACTER.get(c['key'], None)
                if char is None:
                    char = c['key'].lower().encode('cp1252')[0]
                out.append(('char', '%02X' % char))
            if c['cmd'] != 'hold':
                out.append(('keyup', 'vk=%02X scan=%02X' % (vk, scan)))
        elif c['cmd'] == 'click':
            button = 'l' if c['button'] == 'left' else 'r'
            out.append((button + 'buttondown', '%d %d' % (c['x'], c['y'])))
            out.append((button + 'buttonup', '%d %d' % (c['x'], c['y'])))
    return out


def received_input(log_path, window='main'):
    out = []
    for line in open(log_path, encoding='latin-1'):
        parts = line.split(None, 3)
        if len(parts) < 3 or parts[1] != window:
            continue
        what, detail = parts[2], parts[3].strip() if len(parts) > 3 else ''
        if what in ('keydown', 'keyup') and re.match(r'vk=(7[0-9A-F]|8[0-7]) ', detail):
            continue  # the host's function keys, pressed by the test
        if what in ('keydown', 'keyup', 'char') or what.endswith(('buttondown', 'buttonup')):
            out.append((what, detail))
    return out


def check(expected_path, host_path, log_path, orders_wanted=None):
    failures = []
    expected = [(k, t) for k, t in expected_events(expected_path)]
    exp_before, exp_orders = split_by_order(expected)
    exp_orders = [(o, tips) for o, tips in exp_orders if o != '06abcdef']
    if orders_wanted is not None:
        exp_orders = exp_orders[:orders_wanted]
    host = host_events(host_path)
    host_before, host_orders = split_by_order(host)
    if [o for o, _ in host_orders] != [o for o, _ in exp_orders]:
        failures.append('orders differ:\n  expected %s\n  host     %s' %
                        ([o for o, _ in exp_orders], [o for o, _ in host_orders]))
    if not is_subsequence(exp_before, host_before):
        failures.append('tooltips before the first order: expected %s among %s' % (exp_before, host_before))
    for i, ((order, exp_tips), (_, host_tips)) in enumerate(zip(exp_orders, host_orders)):
        if exp_tips and (not host_tips or host_tips[0] != exp_tips[0]):
            failures.append('tooltip after order %d (%s): expected %r, host showed %r' %
                            (i + 1, order, exp_tips[0], host_tips[:1]))
    wanted = []
    for kind, _, event in host:
        if kind == 'ordre':
            wanted.extend(decoded_input(event))
    got = received_input(log_path)
    if got != wanted:
        failures.append('the window received other input than the orders:\n  orders %s\n  window %s' %
                        (wanted, got))
    raw_downs = sum(1 for line in open(log_path, encoding='latin-1') if ' main raw ' in line and 'up=0' in line)
    key_downs = sum(1 for what, _ in got if what == 'keydown')
    if raw_downs < key_downs:
        failures.append('raw input: %d key downs for %d keys' % (raw_downs, key_downs))
    for f in failures:
        print('FAILED ' + f)
    if not failures:
        print('ok      %d orders and their tooltips as expected; %d input events as the orders say' %
              (len(host_orders), len(got)))
    return 1 if failures else 0


def main(argv):
    if len(argv) >= 3 and argv[0] == 'script':
        make_script(argv[1], argv[2], int(argv[4]) if len(argv) >= 5 and argv[3] == '--orders' else None)
        return 0
    if len(argv) >= 4 and argv[0] == 'check':
        orders = int(argv[5]) if len(argv) >= 6 and argv[4] == '--orders' else None
        return check(argv[1], argv[2], argv[3], orders)
    print(__doc__, file=sys.stderr)
    return 2


if __name__ == '__main__':
    sys.exit(main(sys.argv[1:]))
