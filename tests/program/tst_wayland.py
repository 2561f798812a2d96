"""The real program on a Wayland compositor: weston, drawing into a window of the virtual X
display and taking its keys from there. With no X server named to it, the program opens on
Wayland itself. Checks the window's outer size on the compositor's screen, a run typed with
real keys, read back through the accessibility bus, and the exit code after Alt+C.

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


def main():
    program = sys.argv[1]
    runtime = os.environ["XDG_RUNTIME_DIR"]
    work = tempfile.mkdtemp(dir=runtime)
    config = os.path.join(work, "weston.ini")
    with open(config, "w") as f:
        f.write("[core]\nidle-time=0\n[shell]\nbackground-color=0xff000000\n"
                "panel-position=none\nlocking=false\nanimation=none\nstartup-animation=none\n")
    weston = subprocess.Popen(
        ["weston", f"--config={config}", "--backend=x11-backend.so", f"--socket={SOCKET}",
         "--width=1400", "--height=900", "--use-pixman", "--debug"],
        stdout=open(os.path.join(work, "weston.log"), "w"), stderr=subprocess.STDOUT)
    app = None
    try:
        wait_for(lambda: os.path.exists(os.path.join(runtime, SOCKET)), "weston did not start")
        env = dict(os.environ, WAYLAND_DISPLAY=SOCKET, QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1")
        env.pop("DISPLAY")
        env.pop("QT_QPA_PLATFORM", None)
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

        x, y, w, h = wait_for(drawn, "the window was not drawn")
        print(f"outer frame: {w}x{h} at {x},{y}")
        failures = []
        if (w, h) != (1049, 588):
            failures.append(f"outer frame {w}x{h}, not 1049x588")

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
                         f"{name}: the focus did not come to {focus}")

        field = find(window, "Plaintext", pyatspi.ROLE_TEXT)
        subprocess.run(["xdotool", "type", "--delay", "80", "geheimnachricht"], check=True)
        wait_for(lambda: field.queryText().getText(0, -1) == "GEHEIMNACHRICHT", "nothing typed")
        # Tab six times to the stepper, one row up, and back round to the run button.
        for focus in ["Chiffrieren", "Wiederholen", "Schließen", "Chiffrieren",
                      "den Textchreibe ich selbst ein", "Zeilenzahl einstellen"]:
            key("Tab", focus)
        stepper = find(window, "Zeilenzahl einstellen")
        key("Up")
        wait_for(lambda: stepper.queryValue().currentValue == 3, "the stepper did not step")
        key("Tab", "Plaintext")
        key("Tab", "Chiffrieren")
        key("Return")
        result = find(window, "Ergebnis", pyatspi.ROLE_TEXT)
        text = wait_for(lambda: result.queryText().getText(0, -1) or None, "no result")
        print(f"result: {text}")
        if text != "GENHCEIARHHMCIT":
            failures.append(f"result {text!r}, not 'GENHCEIARHHMCIT'")

        key("alt+c")
        code = app.wait(20)
        print(f"exit code: {code}")
        if code != 0:
            failures.append(f"exit code {code}")
    finally:
        if app and app.poll() is None:
            app.kill()
        weston.terminate()
        weston.wait(10)
    if failures:
        print("FAILED:\n" + "\n".join(failures))
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
