"""The parties of a console session inside the namespace of in-veth-namespace.sh.

studio-host pumps itself (--run) with the console extension and the demonstration's mixer, its
output in host.txt; sim_wgsim plays the workgroup program on vB, fed through a FIFO that is held
open for reading and writing, so that it waits for no reader, and records what it sees in
wg.txt. A session keeps its files in a work folder of its own, starts the parties, waits for
lines in their files and collects what was not seen; `finish` reports, with the ends of the
parties' records when something was not seen, and removes the work folder. The folder goes at
the interpreter's exit too when the script ends otherwise, and SIGTERM (CTest's timeout) ends
the script by SystemExit (`exit_on_terminate`), so that its finally clauses end the parties.
The console extension's settings folder lies in the work folder too, so that a session can give
the extension a setup file of its own (`SETUP_FILE`) before the host starts. A fader unit that
the workgroup program announced runs its command lines with `run_unit`, and its record comes
back.
"""

import argparse
import os
import re
import signal
import subprocess
import sys
import tempfile
import threading
import time

STEP_TIMEOUT = 30.0
POLL_PERIOD = 0.02
# How often a wait looks whether the session's parties still run.
PARTY_CHECK = 0.2
JOINED = r"connected (\S+) port=(?s:.*)answer 1/9 result=0000 port=(\d+)"
MONITOR_JOINED = r"answer 16/3 result=0000 port=(\d+)"
# The console extension's setup file, which it reads when the host makes its setup at the start,
# under the settings home.
SETUP_FILE = os.path.join("quillmark", "Ulmero VORDA Extension_64", "setup.xml")
# The lines of each record that a failed run prints before its work folder goes.
RECORD_END = 20
# What the host and the simulated units write where one of their links ends, and why.
LINK_ENDED = "link ended: "


def exit_on_terminate():
    """Ends the script by SystemExit at SIGTERM, as CTest ends a test past its time, so that
    its with and finally clauses run: they end the parties and remove the work folders."""
    signal.signal(signal.SIGTERM, lambda number, frame: sys.exit(128 + number))


def records(folder):
    """The paths of the parties' records in the folder (its .txt and .out files), by name."""
    paths = [os.path.join(folder, name) for name in sorted(os.listdir(folder)) if name.endswith((".txt", ".out"))]
    return [path for path in paths if os.path.isfile(path)]


def print_link_ends(folder):
    """Prints every line of the records in the folder in which a party says why one of its
    links ended ("link ended: ..."), or that none does."""
    ends = []
    for path in records(folder):
        with open(path, errors="replace") as record:
            ends += ["  %s: %s" % (os.path.basename(path), line.strip()) for line in record if LINK_ENDED in line]
    print("Why the parties' links ended, in their own records:" if ends else "No party's record says a link ended.")
    print("\n".join(ends), flush=True)


def print_record_ends(folder, shown=()):
    """Prints why the parties' links ended (print_link_ends), then the last lines of each
    record in the folder but those whose paths are in shown, as a failed run's work folder
    goes with it."""
    print_link_ends(folder)
    for name in sorted(os.listdir(folder)):
        path = os.path.join(folder, name)
        if not name.endswith((".txt", ".out")) or path in shown or not os.path.isfile(path):
            continue
        with open(path, errors="replace") as record:
            lines = record.readlines()[-RECORD_END:]
        print("%s ends:" % name)
        print("".join("  " + line for line in lines), end="", flush=True)


def program_paths(programs=("studio-host", "deskbridge", "wgsim", "faderunit"), parser=None):
    """The command line's paths of the programs, one option each ("--studio-host PATH" ...),
    with the options parser already has."""
    parser = parser or argparse.ArgumentParser()
    for program in programs:
        parser.add_argument("--" + program, required=True)
    return parser.parse_args()


def wait_for(path, pattern, timeout, after=0):
    """The first match of pattern in the file beyond offset after, within timeout seconds."""
    deadline = time.monotonic() + timeout
    while time.monotonic() < deadline:
        if os.path.exists(path):
            match = re.compile(pattern, re.MULTILINE).search(open(path, errors="replace").read(), after)
            if match:
                return match
        time.sleep(POLL_PERIOD)
    return None


def ended_how(process):
    """How the process ended: its exit status or the signal that killed it. A process that
    closed its output but runs on is killed after STEP_TIMEOUT seconds, and said so."""
    try:
        status = process.wait(STEP_TIMEOUT)
    except subprocess.TimeoutExpired:
        process.kill()
        process.wait()
        return "its output (still running after %g s, killed)" % STEP_TIMEOUT
    return "killed by signal %d" % -status if status < 0 else "with status %d" % status


def read_line(process, timeout=STEP_TIMEOUT):
    """The next line of the process's standard output (a pipe), read within timeout seconds;
    AssertionError when the process ended first, naming how, or when no line came in time."""
    line = []
    reader = threading.Thread(target=lambda: line.append(process.stdout.readline()), daemon=True)
    reader.start()
    reader.join(timeout)
    if reader.is_alive():
        raise AssertionError("%s printed no line within %g s" % (process.args[0], timeout))
    if not line[0]:
        raise AssertionError("%s ended %s before it printed a line" % (process.args[0], ended_how(process)))
    return line[0]


def wait_until(condition, process, what, timeout=STEP_TIMEOUT):
    """Waits until condition() holds, while the process runs, for up to timeout seconds;
    AssertionError naming what did not come when the process ended first or the time passed."""
    deadline = time.monotonic() + timeout
    while not condition():
        if process.poll() is not None:
            raise AssertionError("%s ended %s before %s" % (process.args[0], ended_how(process), what))
        if time.monotonic() >= deadline:
            raise AssertionError("not within %g s: %s" % (timeout, what))
        time.sleep(POLL_PERIOD)


class VethSession:
    def __init__(self, prefix):
        exit_on_terminate()
        self.folder = tempfile.TemporaryDirectory(prefix=prefix, ignore_cleanup_errors=True)
        self.work = self.folder.name
        self.host_out = self.path("host.txt")
        self.wg_record = self.path("wg.txt")
        self.wg_commands = self.path("wg.commands")
        self.wg_pipe = CommandPipe(self.wg_commands)
        self.processes = []
        self.ended_by_scene = []
        self.failures = []
        self.cause = None

    def path(self, name):
        return os.path.join(self.work, name)

    def start(self, command, output=None, env=None):
        self.processes.append(
            subprocess.Popen(command, stdout=output, stderr=subprocess.STDOUT if output else None, env=env))
        return self.processes[-1]

    def start_host_and_workgroup(self, args, project=("--demo-mixer",), setup=None):
        """studio-host with deskbridge, then sim_wgsim; args holds their paths, project the
        host's options for its project. With setup, a setup document, the extension reads
        that as its setup file, in a settings home of the session's own."""
        env = None
        if setup is not None:
            home = self.path("config")
            os.makedirs(os.path.dirname(os.path.join(home, SETUP_FILE)))
            with open(os.path.join(home, SETUP_FILE), "w") as document:
                document.write(setup)
            env = dict(os.environ, XDG_CONFIG_HOME=home)
        with open(self.host_out, "w") as output:
            self.start([args.studio_host, "--run"] + list(project) + [args.deskbridge], output, env)
        self.start([args.wgsim, "--interface", "vB", "--role", "0", "--keepalive", "500", "--commands",
                    self.wg_commands, "--record", self.wg_record])

    def tell_workgroup(self, commands):
        self.wg_pipe.send_bytes(commands)

    def joined(self):
        """The host's address and the unit port of the first announcement it answered."""
        joined = wait_for(self.wg_record, JOINED, STEP_TIMEOUT)
        if not joined:
            raise RuntimeError("the workgroup program saw no announcement answered")
        return joined[1], joined[2]

    def announce_unit(self, key, role):
        """Announces a fader unit of that key and role once the workgroup program has its
        answer; the host's address and the unit port."""
        self.tell_workgroup(b"await answer 1/1\nannounce %s %d\n" % (key.encode(), role))
        return self.joined()

    def announce_monitor(self, key, role):
        """Announces the unit to the host's monitor session; the port the host answered."""
        seen = os.path.getsize(self.wg_record)
        self.tell_workgroup(b"announce-monitor %s %d\n" % (key.encode(), role))
        monitor = wait_for(self.wg_record, MONITOR_JOINED, STEP_TIMEOUT, seen)
        if not monitor:
            raise RuntimeError("the workgroup program saw no monitor announcement answered")
        return monitor[1]

    def run_unit(self, faderunit, address, port, commands, monitor_port=None):
        """Runs sim_faderunit joined at address and port (and the monitor port, when given)
        through the command lines to their end; the text of its record. An exit other than 0
        is noted as not seen."""
        unit_record = self.path("unit.txt")
        unit_commands = self.path("unit.commands")
        with open(unit_commands, "w") as lines:
            lines.write(commands)
        command = [faderunit, "--daw", address, "--daw-port", port]
        if monitor_port:
            command += ["--monitor-port", monitor_port]
        unit = subprocess.run(command + ["--commands", unit_commands, "--record", unit_record],
                              timeout=STEP_TIMEOUT * 2)
        if unit.returncode != 0:
            self.failures.append("the simulated unit ran its commands (exit %d)" % unit.returncode)
        return open(unit_record, errors="replace").read()

    def host_text(self):
        """What the host printed so far."""
        return open(self.host_out, errors="replace").read()

    def expect(self, what, path, pattern, timeout=STEP_TIMEOUT, after=0):
        """The match of pattern in the file, or None with what noted as not seen. A party that
        ended with a failure meanwhile ends the wait at once, and every later one: it is noted
        first, as the cause."""
        deadline = time.monotonic() + timeout
        while True:
            slice_end = min(deadline, time.monotonic() + PARTY_CHECK)
            match = wait_for(path, pattern, max(slice_end - time.monotonic(), POLL_PERIOD), after)
            if match:
                return match
            if self.party_ended() or time.monotonic() >= deadline:
                break
        self.failures.append(what)
        return None

    def party_ended(self):
        """Whether a party ended with a failure (a signal or a status other than 0); the first
        such is noted as the cause."""
        if self.cause:
            return True
        for process in self.processes:
            status = process.poll()
            if status not in (None, 0):
                how = "killed by signal %d" % -status if status < 0 else "with status %d" % status
                self.cause = "%s ended, %s" % (os.path.basename(str(process.args[0])), how)
                self.failures.insert(0, "the cause: " + self.cause)
                print("scene: " + self.cause, flush=True)
                return True
        return False

    def let_end(self, process):
        """A party that the scene itself ends: its ending is no failure."""
        self.processes.remove(process)
        self.ended_by_scene.append(process)

    def stop(self):
        for process in self.processes + self.ended_by_scene:
            if process.poll() is None:
                process.terminate()
                process.wait()
        self.wg_pipe.close()

    def finish(self, show_host=True, trace=None):
        """0 when everything was seen, else 1 with what was missing, the host's output (unless
        show_host is false), the record that trace names (its title and path) and the ends of
        the other records. The work folder goes either way."""
        if self.failures:
            text = "not seen: " + "; ".join(self.failures)
            shown = [self.host_out] if show_host else []
            if show_host:
                text += "\nthe host's output:\n" + open(self.host_out, errors="replace").read()
            print(text)
            if trace and os.path.exists(trace[1]):
                print(trace[0] + ":\n" + open(trace[1], errors="replace").read())
                shown.append(trace[1])
            print_record_ends(self.work, shown)
            self.folder.cleanup()
            return 1
        print("every step was seen")
        self.folder.cleanup()
        return 0


# The host's answers to a unit's announcement to its remote-control session and to its
# monitor session, with the unit port, for the unit of a key (a number).
REMOTE_ANSWER = r"answer 1/9 result=0000 port=(\d+) key=%016x"
MONITOR_ANSWER = r"answer 16/3 result=0000 port=(\d+) key=%016x"
# A simulated fader unit's record once it joined.
UNIT_JOINED = r"joined with key "


class CommandPipe:
    """A FIFO a simulated party reads its commands from, held open for writing: opened for
    reading and writing, it waits for no reader."""

    def __init__(self, path):
        os.mkfifo(path)
        self.path = path
        self.fd = os.open(path, os.O_RDWR)

    def send(self, *lines):
        self.send_bytes("".join(line + "\n" for line in lines).encode())

    def send_bytes(self, data):
        os.write(self.fd, data)

    def close(self):
        os.close(self.fd)


def fader_unit_command(program, address, port, index, commands, record, *more):
    """The command line of a simulated fader unit that joins the host at address on the unit
    port, as unit index, reads its commands from the file and writes its record; more are
    further options."""
    return [program, "--daw", address, "--daw-port", str(port), "--index", str(index), "--commands", commands,
            "--record", record] + list(more)


def master_unit_command(program, address, remote_port, monitor_port, commands, record, relay_file, *more):
    """The command line of a simulated master unit that joins the host's remote-control and
    monitor sessions on their unit ports, reads its commands from the file, writes its record
    and the port of its relay into relay_file; more are further options. The unit waits for
    its join and its awaited items as long as a scene waits for a step, so that on a busy
    machine it does not give up before the scene does."""
    return [program, "--daw", address, "--daw-port", str(remote_port), "--monitor-port", str(monitor_port),
            "--commands", commands, "--record", record, "--relay-port-file", relay_file,
            "--timeout", str(int(STEP_TIMEOUT * 1000))] + list(more)


def relay_port(relay_file, timeout=STEP_TIMEOUT):
    """The port a simulated master unit's relay listens on, once it wrote it; None after the
    timeout."""
    port = wait_for(relay_file, r"^\d+$", timeout)
    return int(port[0]) if port else None
