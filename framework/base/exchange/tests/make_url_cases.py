#!/usr/bin/env python3
"""Writes fixtures/UrlCases.txt, the URL parse, print and percent-coding cases that
UrlTest checks FUrl against, with the expected values taken from Python's urllib.parse.

Run from this folder: python3 make_url_cases.py

Lines are tab-separated, UTF-8:
  parse <TAB> text <TAB> protocol <TAB> user <TAB> password <TAB> host <TAB> port <TAB> file <TAB> printed
  encode <TAB> text <TAB> encoded
The port is the text's port, or the default port for http (80) and https (443), else 0.
"""

from urllib.parse import quote, unquote_to_bytes, urlsplit, urlunsplit

DEFAULT_PORTS = {"http": 80, "https": 443}

URLS = [
    "http://user:secret@server:8080/dir/page.html",
    "http://server",
    "http://server/",
    "https://example.com/a/b/c.html",
    "http://server:8080/a/b/c.html",
    "ftp://files.example.org:2121/pub/",
    "http://bob@server/x",
    "http://[::1]:8080/x",
    "http://10.0.0.1/index.html",
    "https://host.example/dir/sub/",
    "http://server/a%20b/%C3%A4.txt",
    "http://a@b@c/",
    "http://us:pw@x@host:81/p",
    "file://C:/Temp/a b.txt",
    "file:///home/user/x.txt",
]

ENCODED = [
    "a b/\u00e4",
    "C:/My Files/a.txt",
    "100%",
    "x?y=1&z=2+3",
    "~_-.",
    "\u20ac \u65e5\u672c",
    "\U0001f600",
    '"<>#@:;,',
    "\u007f!$'()*",
]


def parse_line(text):
    parts = urlsplit(text)
    scheme = parts.scheme
    if scheme == "file":
        file = parts.netloc + parts.path
        return [scheme, "", "", "", "0", file, urlunsplit((scheme, parts.netloc, parts.path, "", ""))]
    host = parts.hostname or ""
    if ":" in host:
        host = "[" + host + "]"
    netloc_host = parts.netloc.rpartition("@")[2]
    if netloc_host.lower().startswith(host.lower()):
        host = netloc_host[: len(host)]
    port = parts.port or DEFAULT_PORTS.get(scheme, 0)
    file = parts.path[1:]
    netloc = host + (":%d" % port if port else "")
    path = "/" + file if file or host else ""
    printed = urlunsplit((scheme, netloc, path, "", ""))
    return [scheme, parts.username or "", parts.password or "", host, str(port), file, printed]


def encode_line(text):
    encoded = quote(text, safe="/&+=?~", encoding="utf-8")
    lowered = []
    i = 0
    while i < len(encoded):
        if encoded[i] == "%":
            lowered.append(encoded[i : i + 3].lower())
            i += 3
        else:
            lowered.append(encoded[i])
            i += 1
    encoded = "".join(lowered)
    assert unquote_to_bytes(encoded).decode("utf-8") == text
    return [text, encoded]


def main():
    lines = ["\t".join(["parse", text] + parse_line(text)) for text in URLS]
    lines += ["\t".join(["encode"] + encode_line(text)) for text in ENCODED]
    with open("fixtures/UrlCases.txt", "w", encoding="utf-8", newline="\n") as out:
        out.write("\n".join(lines) + "\n")


if __name__ == "__main__":
    main()
