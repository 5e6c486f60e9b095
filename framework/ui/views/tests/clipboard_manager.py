"""A small clipboard manager for the tests: it owns CLIPBOARD_MANAGER; asked to save the
clipboard (SAVE_TARGETS), it fetches the owner's UTF8_STRING, takes the clipboard and
serves that text from then on. Writes "ready" into the file named by its argument once it
runs."""
import socket
import sys

from Xlib import X, Xatom, display
from Xlib.protocol import event
from Xlib.support import unix_connect


def abstract_socket(display_name, protocol, host, number):
    """The test's server listens on its abstract socket alone. The library would take a
    socket file of the same number in /tmp/.X11-unix when one lies there, which is another
    server's or nobody's, so the manager connects to the abstract socket itself."""
    connection = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
    connection.connect("\0/tmp/.X11-unix/X%d" % number)
    return connection


unix_connect.get_socket = abstract_socket
screen_display = display.Display()
window = screen_display.screen().root.create_window(0, 0, 1, 1, 0, X.CopyFromParent)


def atom(name):
    return screen_display.intern_atom(name)


CLIPBOARD, MANAGER, SAVE_TARGETS = atom("CLIPBOARD"), atom("CLIPBOARD_MANAGER"), atom("SAVE_TARGETS")
TARGETS, UTF8, SAVED = atom("TARGETS"), atom("UTF8_STRING"), atom("QM_SAVED")


def reply(request, property_atom):
    notify = event.SelectionNotify(time=request.time, requestor=request.requestor, selection=request.selection,
                                   target=request.target, property=property_atom)
    request.requestor.send_event(notify)
    screen_display.flush()


def fetch_text():
    window.convert_selection(CLIPBOARD, UTF8, SAVED, X.CurrentTime)
    while True:
        answer = screen_display.next_event()
        if answer.type == X.SelectionNotify:
            break
    if answer.property == X.NONE:
        return None
    return window.get_full_property(SAVED, X.AnyPropertyType).value


window.set_selection_owner(MANAGER, X.CurrentTime)
screen_display.flush()
with open(sys.argv[1], "w") as ready:
    ready.write("ready")
saved = None
while True:
    request = screen_display.next_event()
    if request.type != X.SelectionRequest:
        continue
    if request.selection == MANAGER and request.target == SAVE_TARGETS:
        saved = fetch_text()
        window.set_selection_owner(CLIPBOARD, X.CurrentTime)
        reply(request, request.property if saved is not None else X.NONE)
    elif request.selection == CLIPBOARD and saved is not None and request.target == TARGETS:
        request.requestor.change_property(request.property, Xatom.ATOM, 32, [TARGETS, UTF8])
        reply(request, request.property)
    elif request.selection == CLIPBOARD and saved is not None and request.target == UTF8:
        request.requestor.change_property(request.property, UTF8, 8, saved)
        reply(request, request.property)
    else:
        reply(request, X.NONE)
