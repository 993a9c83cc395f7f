#!/usr/bin/env python3
"""Start-up, memory and map-loading figures of the real game in a window under Xvfb.

Starts an Xvfb display, a local server on a free loopback port and the game with its remote control
(vantrel-driver, which is the game plus the commands that the play-throughs use), then prints:
  * the time from the process start to the first page (the policy page's "Accept" showing);
  * resident memory on that page;
  * resident memory in the lobby;
  * for each map: the time from the last press of "Create" to the map's scene being active (the
    room's creation and join included), resident memory a second later, and the object count.
Mesa's software rasteriser draws: the machine has no graphics card. Every process started here is
ended here; the data folder is a fresh temporary one.

    tools/measure-game.py [--build build] [--maps FFA_TownSquare,...] [--hour]

With --hour, eight headless players at speed 20 instead change the map twenty times over an hour
of game time or more, and the first player's object count and memory are printed after each map.
"""
import argparse
import json
import os
import selectors
import shutil
import signal
import subprocess
import sys
import tempfile
import time

# What the room page shows for each map: mode, map, scene.
MAPS = [
    ("Free for all", "Town square", "FFA_TownSquare"),
    ("Free for all", "Warehouse", "FFA_Warehouse"),
    ("Free for all", "House", "FFA_House"),
    ("Free for all", "Island", "FFA_Island"),
    ("Free for all", "Rooftops", "FFA_Rooftops"),
    ("Free for all", "Ruins", "FFA_Ruins"),
    ("Mafia", "Harbor", "Mafia_Harbor"),
    ("Murder", "Manor", "Murder_Manor"),
    ("Zombies", "Town", "Zombie_Town"),
    ("Bhop", "Steps", "Bhop_Steps"),
    ("Surf", "Waves", "Surf_Waves"),
    ("Minigames", "Park", "Minigames_Park"),
    ("Golf", "Meadow", "Golf_Meadow"),
    ("Golf", "Canyon", "Golf_Canyon"),
    ("Sandbox", "Flats", "Sandbox_Flats"),
    ("Sandbox", "Moon base", "Sandbox_Moon"),
]


def resident_mib(pid):
    """Resident memory now and at its highest, in MiB."""
    now = peak = 0
    with open(f"/proc/{pid}/status") as status:
        for line in status:
            if line.startswith("VmRSS:"):
                now = int(line.split()[1]) / 1024
            elif line.startswith("VmHWM:"):
                peak = int(line.split()[1]) / 1024
    return now, peak


class Child:
    """A process with its standard output read line by line; ended when stopped."""

    def __init__(self, command, env=None, stderr=None):
        self.process = subprocess.Popen(command, stdin=subprocess.PIPE, stdout=subprocess.PIPE,
                                        stderr=stderr or subprocess.DEVNULL, env=env, text=True,
                                        bufsize=1)
        self.selector = selectors.DefaultSelector()
        self.selector.register(self.process.stdout, selectors.EVENT_READ)

    def read_line(self, timeout):
        end = time.monotonic() + timeout
        while True:
            left = end - time.monotonic()
            if left <= 0 or not self.selector.select(left):
                raise TimeoutError("no answer in time")
            line = self.process.stdout.readline()
            if not line:
                raise EOFError("the process ended")
            return line

    def stop(self):
        if self.process.poll() is None:
            self.process.send_signal(signal.SIGTERM)
            try:
                self.process.wait(10)
            except subprocess.TimeoutExpired:
                self.process.kill()
                self.process.wait()


class Player(Child):
    def __init__(self, driver, data, server, env, extra=(), speed=1):
        self.speed = speed
        command = [driver, "--data-dir", data, "--server", server[0], "--key", server[1], *extra]
        super().__init__(command, env=env, stderr=open(os.path.join(data, "stderr.log"), "w"))
        self.pid = self.process.pid

    def do(self, command, timeout=120):
        self.process.stdin.write(command + "\n")
        self.process.stdin.flush()
        reply = json.loads(self.read_line(timeout))
        if not reply.get("ok"):
            raise RuntimeError(f"{command}: {reply.get('error')}")
        return reply

    def pause(self, seconds):
        """Lets `seconds` of real time pass, whatever the game's speed."""
        self.do(f"wait {seconds * self.speed:g}")

    def texts(self):
        return self.do("texts")["texts"]

    def shows(self, text):
        return any(text in t for t in self.texts())

    def press(self, label):
        self.do("until text " + label)
        self.pause(0.2)
        self.do("click " + label)

    def type_into(self, field, text):
        self.pause(0.2)
        self.do("click " + field)
        for _ in range(100):
            focused = [i for i in self.do("get InputField")["instances"]
                       if i["fields"].get("Focused") and i["path"].endswith("/" + field)]
            if focused:
                break
            self.pause(0.05)
        self.pause(0.1)
        self.do("type " + text)

    def first_run(self, name):
        """The policy page, the guest notices, a name, the daily gift, the lobby."""
        self.press("Accept")
        self.press("Play as guest")
        self.do("until text To play, please accept how we look after your data.")
        self.press("Accept")
        self.do("until text Playing as a guest")
        self.press("Continue")
        self.do("until scene Menu")
        self.do("until text What should we call you?")
        self.type_into("Name", name)
        self.pause(0.1)
        self.press("Let's play")
        self.do("until text Play online")
        for _ in range(30):
            if "Take the gift" in self.texts():
                self.pause(0.2)
                self.do("click Take the gift")
                alpha = lambda: self.do("get DayGift Alpha")["instances"][0]["fields"]["Alpha"]
                for _ in range(100):
                    if alpha() > 0:
                        break
                    self.pause(0.05)
                for _ in range(200):
                    if alpha() <= 0:
                        break
                    self.pause(0.05)
                self.pause(0.1)
                break
            self.pause(0.1)
        self.press("Play online")
        self.do("until text Server list")
        for _ in range(300):
            if not self.shows("Connecting to the server"):
                break
            self.pause(0.1)

    def create_room(self, mode, shown, scene, room):
        """Makes the room (or joins it by name). Returns the seconds from the last press of Create to
        the map's scene being active, and from the loading page's scene to the map's."""
        self.press("Create room")
        self.do("until text Room name")
        self.press(mode)
        self.press(shown)
        self.type_into("RoomName", room)
        menu = self.do("scene")["scene"]
        pressed = loading = time.monotonic()
        for _ in range(12):
            self.pause(0.2)
            pressed = time.monotonic()
            self.do("click Create")
            # Asked without pauses (the driver answers once a frame), so that each change of scene is
            # seen within a frame or two.
            until = time.monotonic() + 5
            while (now := self.do("scene")["scene"]) == menu and time.monotonic() < until:
                pass
            if now != menu:
                break
        deadline = time.monotonic() + 120
        while now != scene and time.monotonic() < deadline:
            if now == "Connection" and loading < pressed:
                loading = time.monotonic()
            now = self.do("scene")["scene"]
        if now != scene:
            raise RuntimeError(f"{scene} did not load; the scene is {now}")
        arrived = time.monotonic()
        return arrived - pressed, (arrived - loading if loading >= pressed else None)

    def leave_to_lobby(self):
        self.do("key Escape tap")
        # A round's event (a spawn, the round's end) can close the pause page as it opens; the page's
        # leave action is called all the same.
        for _ in range(50):
            if self.shows("Leave the game"):
                break
            self.pause(0.1)
        self.do("call CurrentMenu OpenMainMenu")
        self.do("until scene Menu", 120)
        for _ in range(300):
            texts = self.texts()
            if "Create room" in texts:
                break
            if "Enjoying Vantrel?" in texts:
                self.do("click Later")  # the rating question, which covers the page until answered
            elif "Play online" in texts:
                self.do("click Play online")
            self.pause(0.2)
        else:
            raise RuntimeError("no lobby after leaving the map; the page shows " + "; ".join(texts))
        for _ in range(300):
            if not self.shows("Connecting to the server"):
                break
            self.pause(0.1)


def start_display(work):
    """An Xvfb display of its own; the display's name and the process."""
    read, write = os.pipe()
    xvfb = subprocess.Popen(["Xvfb", "-displayfd", str(write), "-screen", "0", "1280x720x24",
                             "-nolisten", "tcp"], pass_fds=[write], stderr=subprocess.DEVNULL)
    os.close(write)
    with os.fdopen(read) as stream:
        number = stream.readline().strip()
    return ":" + number, xvfb


def start_server(build, key):
    server = Child([os.path.join(build, "bin", "vantrel-server"), "--port", "0", "--key", key])
    line = server.read_line(30)
    port = line.strip().rsplit(":", 1)[1]
    return server, ("127.0.0.1:" + port, key)


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--build", default="build")
    parser.add_argument("--maps", default="", help="scenes to load, comma-separated; empty: all")
    parser.add_argument("--hour", action="store_true")
    args = parser.parse_args()
    driver = os.path.join(args.build, "bin", "vantrel-driver")
    work = tempfile.mkdtemp(prefix="vantrel-measure-")
    children = []
    try:
        display, xvfb = start_display(work)
        server, address = start_server(args.build, "measure-" + str(os.getpid()))
        children.append(server)
        env = dict(os.environ, DISPLAY=display, LIBGL_ALWAYS_SOFTWARE="1")
        env.pop("SDL_VIDEODRIVER", None)
        env.pop("WAYLAND_DISPLAY", None)
        if args.hour:
            hour(driver, work, address, env, children)
            return
        data = os.path.join(work, "player")
        os.makedirs(data)
        started = time.monotonic()
        player = Player(driver, data, address, env, ["--size", "1280x720"])
        children.append(player)
        player.do("until text Accept", 60)
        first_page = time.monotonic() - started
        rss, _ = resident_mib(player.pid)
        print(f"first page: {first_page:.3f} s after the process start; resident {rss:.1f} MiB",
              flush=True)
        player.first_run("Ann")
        rss, _ = resident_mib(player.pid)
        print(f"lobby: resident {rss:.1f} MiB", flush=True)
        wanted = [m for m in args.maps.split(",") if m]
        for mode, shown, scene in MAPS:
            if wanted and scene not in wanted:
                continue
            before = player.do("stats")["frames"]
            seconds, loading = player.create_room(mode, shown, scene, "Measure " + scene)
            player.do("wait 1")
            rss, peak = resident_mib(player.pid)
            stats = player.do("stats")
            from_page = f"{loading:.3f} s" if loading is not None else "not seen"
            print(f"{scene}: active {seconds:.3f} s after Create, {from_page} after the loading page; resident {rss:.1f} MiB, "
                  f"highest so far {peak:.1f} MiB; {stats['objects']} objects; {stats['frames'] - before} frames", flush=True)
            player.leave_to_lobby()
    finally:
        for child in reversed(children):
            child.stop()
        if "xvfb" in locals():
            xvfb.terminate()
            xvfb.wait()
        shutil.rmtree(work, ignore_errors=True)


def hour(driver, work, address, env, children):
    """Eight headless players in one free-for-all room; the first changes the map twenty times
    through the lobby while an hour of game time passes, at speed 20."""
    speed = 20
    players = []
    for i in range(8):
        data = os.path.join(work, f"player{i}")
        os.makedirs(data)
        p = Player(driver, data, address, env, ["--headless", "--speed", str(speed)], speed)
        children.append(p)
        players.append(p)
    for i, p in enumerate(players):
        p.first_run(f"P{i}")
    ffa = [m for m in MAPS if m[0] == "Free for all"]
    started = players[0].do("stats")["time"]
    for change in range(20):
        mode, shown, scene = ffa[change % len(ffa)]
        for p in players:
            p.create_room(mode, shown, scene, f"Hour {change}")
        # Each map holds until its share of the hour is over; the lobby's pages take game time too.
        game_left = (change + 1) * 3600 / 20 - (players[0].do("stats")["time"] - started)
        if game_left > 0:
            players[0].do(f"wait {game_left:.0f}", 600)
        rss, peak = resident_mib(players[0].pid)
        stats = players[0].do("stats")
        print(f"change {change + 1} ({scene}): game time {stats['time'] - started:.0f} s; "
              f"{stats['objects']} objects; resident {rss:.1f} MiB (highest {peak:.1f}); "
              f"caught exceptions {stats['exceptions']}", flush=True)
        for p in players:
            p.leave_to_lobby()


if __name__ == "__main__":
    sys.exit(main())
