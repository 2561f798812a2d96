"""The real program on a Wayland compositor: weston, drawing into a window of the virtual X
display and taking its keys from there. With no X server named to it, the program opens on
Wayland itself; with weston's XWayland beside it, it goes through that. Checks the window's outer
size on the compositor's screen, the message box of an empty run and where weston shows it, a run
typed with real keys, read back through the accessibility bus, and the exit code after Alt+C.

Run inside a11y-session.sh, which gives the X display, the D-Bus session and the accessibility bus.
Usage: python3 tst_wayland.py PROGRAM
"""
import glob
import os
import struct
import subprocess
import sys
import tempfile
import time
import zlib

import pyatspi

TITLE = "Gartenzaun-und Sägezahn-Chiffre"
SOCKET = "gartenzaun-test"


def read_places(path):
    """The window's places as the build reads them from the form: places.sh's NAME=NUMBER lines."""
    places = {}
    with open(path, encoding="utf-8") as f:
        for line in f:
            name, sep, value = line.strip().partition("=")
            if sep and not name.startswith("#"):
                places[name] = int(value)
    return places


PLACES = read_places(os.environ["GARTENZAUN_PLACES"])
OUTER = (PLACES["outer_width"], PLACES["outer_height"])
DESIGNED = (PLACES["form_x"], PLACES["form_y"])


def wait_for(condition, what, limit=30.0):
    deadline = time.monotonic() + limit
    while time.monotonic() < deadline:
        result = condition()
        if result:
            return result
        time.sleep(0.1)
    raise SystemExit(f"FAILED: {what}")


def png_pixels(path):
    """Width, height and rows of (r, g, b) of an 8-bit RGB or RGBA PNG, as weston writes them."""
    with open(path, "rb") as f:
        data = f.read()
    chunks, pos = {}, 8
    while pos < len(data):
        length, kind = struct.unpack(">I4s", data[pos:pos + 8])
        chunks.setdefault(kind, []).append(data[pos + 8:pos + 8 + length])
        pos += 12 + length
    width, height, depth, colour = struct.unpack(">IIBB", chunks[b"IHDR"][0][:10])
    assert depth == 8 and colour in (2, 6), (depth, colour)
    channels = 4 if colour == 6 else 3
    raw = zlib.decompress(b"".join(chunks[b"IDAT"]))
    stride = width * channels
    rows, previous = [], bytearray(stride)
    for y in range(height):
        kind = raw[y * (stride + 1)]
        line = bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        for x in range(stride):
            a = line[x - channels] if x >= channels else 0
            b = previous[x]
            c = previous[x - channels] if x >= channels else 0
            if kind == 1:
                line[x] = (line[x] + a) & 0xFF
            elif kind == 2:
                line[x] = (line[x] + b) & 0xFF
            elif kind == 3:
                line[x] = (line[x] + (a + b) // 2) & 0xFF
            elif kind == 4:
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                line[x] = (line[x] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 0xFF
        rows.append(bytes(line))
        previous = line
    return width, height, [[row[x * channels:x * channels + 3] for x in range(width)] for row in rows]


def window_on_screen(path):
    """The outer rectangle of what is drawn on the black ground: the rows and columns with more
    lit pixels than the pointer has."""
    width, height, rows = png_pixels(path)
    lit = lambda p: p != b"\0\0\0"
    ys = [y for y in range(height) if sum(map(lit, rows[y])) > 40]
    xs = [x for x in range(width) if sum(lit(rows[y][x]) for y in ys) > 40]
    return min(xs), min(ys), max(xs) - min(xs) + 1, max(ys) - min(ys) + 1


def accessible_window(pid):
    """The program's window on the accessibility bus; a process may be registered more than once."""
    for app in pyatspi.Registry.getDesktop(0):
        try:
            if app is None or app.get_process_id() != pid:
                continue
        except Exception:
            continue
        for child in app:
            if child is not None and child.name == TITLE:
                return child
    return None


def find(accessible, name, role=None):
    if accessible.name == name and role in (None, accessible.getRole()):
        return accessible
    for child in accessible:
        if child is not None:
            found = find(child, name, role)
            if found:
                return found
    return None


def scene(env, roles=None):
    """The top-level windows weston shows, by title, as their opaque (drawn, undecorated) rectangles
    (x0, y0, x1, y1) in the screen's coordinates, as weston's scene graph gives them; with a dict
    for roles, also each one's role and process, as in "xdg_toplevel, PID 42"."""
    lines = subprocess.run(["weston-debug", "scene-graph"], env=env, capture_output=True,
                           text=True, timeout=10, check=True).stdout.splitlines()
    windows, title = {}, None
    for line in lines:
        if "top-level window '" in line:
            title = line.split("top-level window '", 1)[1].rsplit("'", 1)[0]
            if roles is not None:
                roles[title] = line.split("(role ", 1)[1].split(", surface ID", 1)[0]
        elif title and "[opaque: (" in line:
            numbers = line.replace("(", " ").replace(")", " ").replace(",", " ").split()
            windows[title] = tuple(int(n) for n in numbers if n.lstrip("-").isdigit())
            title = None
    return windows


def on_weston(program, xwayland, scale, failures):
    """The program on weston: natively, or with weston's XWayland beside it, where the program
    chooses XWayland on an unscaled screen and Wayland itself on a scaled one."""
    how = ("with XWayland there" if xwayland else "natively") + f", at scale {scale}"
    native = not xwayland or scale > 1
    print(f"--- weston, {how}")
    runtime = os.environ["XDG_RUNTIME_DIR"]
    work = tempfile.mkdtemp(dir=runtime)
    config = os.path.join(work, "weston.ini")
    with open(config, "w") as f:
        f.write("[core]\nidle-time=0\n[shell]\nbackground-color=0xff000000\n"
                "panel-position=none\nlocking=false\nanimation=none\nstartup-animation=none\n")
    log = os.path.join(work, "weston.log")
    weston = subprocess.Popen(
        ["weston", f"--config={config}", "--backend=x11-backend.so", f"--socket={SOCKET}",
         f"--width={1400 * scale}", f"--height={900 * scale}", f"--scale={scale}",
         "--use-pixman", "--debug"] + (["--xwayland"] if xwayland else []),
        stdout=open(log, "w"), stderr=subprocess.STDOUT)
    app = None
    try:
        wait_for(lambda: os.path.exists(os.path.join(runtime, SOCKET)), "weston did not start")
        env = dict(os.environ, WAYLAND_DISPLAY=SOCKET, QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1")
        env.pop("DISPLAY")
        env.pop("QT_QPA_PLATFORM", None)
        if xwayland:
            env["DISPLAY"] = wait_for(lambda: [
                line.rsplit(" ", 1)[1].strip() for line in open(log)
                if "xserver listening on display" in line], "weston started no XWayland")[0]
        # Under the sanitizers: Qt's Wayland platform leaves its compositor connection and its
        # keyboard state to the end of the process, in libraries too thin for LeakSanitizer to
        # name. The program's own allocations are checked for leaks by the tests on X11.
        if "ASAN_OPTIONS" in env:
            env["ASAN_OPTIONS"] += ":detect_leaks=0"
        app = subprocess.Popen([program], env=env)
        window = wait_for(lambda: accessible_window(app.pid), "the window did not open")
        print(f"window: {window.name}")

        # Weston's own window on the X display takes the keys and hands them to the program.
        output = wait_for(lambda: subprocess.run(
            ["xdotool", "search", "--class", "^Weston Compositor$"],
            capture_output=True, text=True).stdout.split(), "weston shows no window")[0]
        subprocess.run(["xdotool", "windowactivate", "--sync", output], check=True)

        shot_dir = os.path.join(work, "shots")
        os.mkdir(shot_dir)

        def screenshot():
            subprocess.run(["weston-screenshooter"], cwd=shot_dir, env=env, check=True,
                           capture_output=True)
            shots = sorted(glob.glob(os.path.join(shot_dir, "*.png")), key=os.path.getmtime)
            return shots[-1]

        # The first frame: the window drawn, as two screenshots in a row show it alike.
        shots = [None]

        def drawn():
            try:
                shots.append(window_on_screen(screenshot()))
            except ValueError:  # nothing drawn yet
                return None
            return shots[-1] if shots[-1] == shots[-2] else None

        frame = wait_for(drawn, "the window was not drawn")
        x, y, w, h = frame
        print(f"outer frame: {w}x{h} at {x},{y}")
        roles = {}
        scene(env, roles)
        print(f"window: {roles[TITLE]}")
        if native and not roles[TITLE].startswith(f"xdg_toplevel, PID {app.pid}"):
            failures.append(f"{how}: the window is {roles[TITLE]}, not the program's own on Wayland")
        # Weston 10 gives XWayland's windows no role, weston 14 "xwayland" and XWayland's process.
        if not native and not roles[TITLE].startswith(("(null)", "xwayland, PID")):
            failures.append(f"{how}: the window is {roles[TITLE]}, not XWayland's")
        # Drawn at the screen's scale, where it is the program's own: sharp, at its size.
        if native and (w, h) != (OUTER[0] * scale, OUTER[1] * scale):
            failures.append(f"{how}: outer frame {w}x{h}, not "
                            f"{OUTER[0] * scale}x{OUTER[1] * scale}")
        # Through XWayland at its designed place and size, but for the few pixels by which weston
        # 10's border falls short (1045 x 583); weston 14 names its frame's shadow among the frame's
        # extents, which would take 64 pixels off both.
        if not native and ((x, y) != DESIGNED or abs(w - OUTER[0]) > 5 or abs(h - OUTER[1]) > 5):
            failures.append(f"{how}: outer frame {w}x{h} at {x},{y}, not "
                            f"{OUTER[0]}x{OUTER[1]} at {DESIGNED[0]},{DESIGNED[1]}")

        def focus_in(accessible):
            if accessible.getState().contains(pyatspi.STATE_FOCUSED):
                return accessible
            for child in accessible:
                found = child is not None and focus_in(child)
                if found:
                    return found
            return None

        def key(name, focus=None):
            """Presses a key, and waits until the focus has come to the named control."""
            subprocess.run(["xdotool", "key", name], check=True)
            if focus:
                wait_for(lambda: (focus_in(window) or window).name == focus,
                         f"{how}, {name}: the focus did not come to {focus}, but stayed at "
                         f"{(focus_in(window) or window).name}")

        # The run with nothing typed: the message box, over the window where the compositor lets
        # the program ask for that, and back to the window with Return.
        key("Tab", "Chiffrieren")
        key("Return")
        box = wait_for(lambda: scene(env).get("Achtung"), f"{how}: no message box")
        main_window = scene(env)[TITLE]
        print(f"message box at {box}, over the window at {main_window}")
        over = (main_window[0] <= box[0] and main_window[1] <= box[1]
                and box[2] <= main_window[2] and box[3] <= main_window[3])
        # Nothing of the box is drawn outside the window's frame.
        if window_on_screen(screenshot()) != frame:
            over = False
        if not native and not over:
            failures.append(f"{how}: the message box at {box} is not over the window at "
                            f"{main_window}")
        elif not over:
            print("the compositor placed the box elsewhere, as the protocol leaves it to do")
        key("Return")
        wait_for(lambda: "Achtung" not in scene(env), f"{how}: the message box stayed")
        wait_for(lambda: window.getState().contains(pyatspi.STATE_ACTIVE)
                 and (focus_in(window) or window).name == "Wiederholen",
                 f"{how}: the window did not take the keys back, at Wiederholen")
        # Weston 14's XWayland hands the window the keys a moment after Qt has it active again,
        # and drops what is typed before: Tab until one arrives, then back.
        for _ in range(20):
            subprocess.run(["xdotool", "key", "Tab"], check=True)
            deadline = time.monotonic() + 1.0
            while (focus_in(window) or window).name != "Schließen" and time.monotonic() < deadline:
                time.sleep(0.1)
            if (focus_in(window) or window).name == "Schließen":
                break
        key("shift+Tab", "Wiederholen")

        # From the empty run only the reset leads on, back to the field.
        key("Return", "Plaintext")
        field = find(window, "Plaintext", pyatspi.ROLE_TEXT)
        subprocess.run(["xdotool", "type", "--delay", "80", "geheimnachricht"], check=True)
        wait_for(lambda: field.queryText().getText(0, -1) == "GEHEIMNACHRICHT",
                 f"{how}: nothing typed")
        # Tab to the stepper, past the table toggle the reset shows, one row up, and back round to
        # the run button.
        for focus in ["Chiffrieren", "Wiederholen", "Schließen", "Chiffrieren",
                      "Blocktabellen einblenden", "den Textchreibe ich selbst ein",
                      "Zeilenzahl einstellen"]:
            key("Tab", focus)
        stepper = find(window, "Zeilenzahl einstellen")
        key("Up")
        wait_for(lambda: stepper.queryValue().currentValue == 3, f"{how}: the stepper did not step")
        key("Tab", "Plaintext")
        key("Tab", "Chiffrieren")
        key("Return")
        result = find(window, "Ergebnis", pyatspi.ROLE_TEXT)
        text = wait_for(lambda: result.queryText().getText(0, -1) or None, f"{how}: no result")
        print(f"result: {text}")
        if text != "GENHCEIARHHMCIT":
            failures.append(f"{how}: result {text!r}, not 'GENHCEIARHHMCIT'")

        key("alt+c")
        code = app.wait(20)
        print(f"exit code: {code}")
        if code != 0:
            failures.append(f"{how}: exit code {code}")
    finally:
        if app and app.poll() is None:
            app.kill()
        weston.terminate()
        weston.wait(10)


def main():
    program = sys.argv[1]
    failures = []
    on_weston(program, False, 1, failures)
    on_weston(program, True, 1, failures)
    on_weston(program, True, 2, failures)
    if failures:
        print("FAILED:\n" + "\n".join(failures))
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
