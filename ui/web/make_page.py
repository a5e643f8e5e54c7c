#!/usr/bin/env python3
"""Writes the web program's page from the window description TForm1.ui: every
component at its place and size in CSS pixels, the captions, the labels tied
to their fields, the fields' accessible names, the buttons' hints, the tab
order and the start values, so that the window shows whole in the page's first
paint, before its program has arrived.

Usage: make_page.py TForm1.ui TEMPLATE.html STYLE.css START_VALUES OUT.html [--no-script]

START_VALUES has a line per field, its name and its text separated by a tab,
as the window's own rule wrote them (StartValues.cpp).

The page's content policy allows its own files and WebAssembly, and no inline
script; the one inline style sheet is allowed by its hash, so every place and
size is a rule of it, none a style attribute.

--no-script leaves out the program's scripts, the manifest and the service
worker: the page that the start-up benchmark measures against.
"""
import base64
import hashlib
import html
import re
import sys
import xml.etree.ElementTree as ET


def prop(widget, name):
    node = widget.find(f"property[@name='{name}']")
    return None if node is None else node[0]


def text(widget, name):
    node = prop(widget, name)
    return None if node is None else (node.text or "")


def geometry(widget):
    rect = prop(widget, "geometry")
    return [int(rect.find(k).text) for k in ("x", "y", "width", "height")]


def pixels(n):
    """n of the window's pixels (TForm1.css)."""
    return f"calc({n}*var(--px))"


def place(name, widget):
    x, y, w, h = geometry(widget)
    return f"#{name}{{left:{pixels(x)};top:{pixels(y)};width:{pixels(w)};height:{pixels(h)}}}"


def component(widget, page, indent):
    """The component's markup; its place goes to page["places"]."""
    kind, name = widget.get("class"), widget.get("name")
    page["places"].append(place(name, widget))
    pad = " " * indent
    if kind == "QGroupBox":
        caption = html.escape(text(widget, "title"))
        inner = "".join(component(child, page, indent + 1) for child in widget.findall("widget"))
        return (f'{pad}<div class="group" id="{name}" role="group" '
                f'aria-labelledby="{name}Caption">\n'
                f'{pad} <span class="group-caption" id="{name}Caption">{caption}</span>\n'
                f'{inner}{pad}</div>\n')
    if kind == "QLabel":
        buddy = text(widget, "buddy")
        target = f' for="{buddy}"' if buddy else ""
        return f'{pad}<label id="{name}"{target}>{html.escape(text(widget, "text"))}</label>\n'
    if kind == "QLineEdit":
        font = prop(widget, "font")
        bold = ' class="bold"' if font is not None and font.findtext("bold") == "true" else ""
        value = page["values"].get(name, "")
        value = f' value="{html.escape(value)}"' if value else ""
        # No maxlength: the fields take text of any length. A full keyboard on
        # phones, since "-", "$", "x" and the hexadecimal letters are typed too.
        return (f'{pad}<input type="text" id="{name}"{bold}{value} '
                f'data-tab="{page["tab_order"][name]}" '
                f'aria-label="{html.escape(text(widget, "accessibleName"))}" '
                f'autocomplete="off" autocapitalize="off" spellcheck="false">\n')
    if kind == "QPushButton":
        hint = text(widget, "toolTip")
        hinted = (f' data-hint="{html.escape(hint)}" aria-describedby="{name}Hint"'
                  if hint else "")
        note = (f'{pad}<span class="for-screen-readers" id="{name}Hint">{html.escape(hint)}</span>\n'
                if hint else "")
        return (f'{pad}<button type="button" id="{name}" data-tab="{page["tab_order"][name]}"'
                f'{hinted}>{html.escape(text(widget, "text"))}</button>\n' + note)
    sys.exit(f"make_page.py: {name}: no web form for a {kind}")


def start_values(path):
    values = {}
    with open(path, encoding="utf-8") as lines:
        for line in lines:
            name, _, value = line.rstrip("\n").partition("\t")
            values[name] = value
    return values


def policy(style):
    """The page's content policy: its own files, WebAssembly compiled from
    them, the style sheet it carries; nothing from elsewhere, no inline
    script, no eval."""
    digest = base64.b64encode(hashlib.sha256(style.encode("utf-8")).digest()).decode()
    return ("default-src 'none'; script-src 'self' 'wasm-unsafe-eval'; "
            f"style-src 'sha256-{digest}'; font-src 'self'; img-src 'self'; connect-src 'self'; "
            "manifest-src 'self'; worker-src 'self'; base-uri 'none'; form-action 'none'")


def main(description, template, style_sheet, values, out, *options):
    root = ET.parse(description).getroot()
    form = root.find("widget")
    page = {
        "tab_order": {stop.text: index for index, stop in enumerate(root.iter("tabstop"))},
        "values": start_values(values),
        "places": [],
    }
    _, _, width, height = geometry(form)
    components = "".join(component(child, page, 3) for child in form.findall("widget")).rstrip("\n")
    # The window's outer width: the client area, its border and padding
    # (TForm1.css). Below it and the screen's margins of 16 pixels, the window
    # is drawn to the screen's width.
    outer = width + 2 * (1 + 3)
    style = (open(style_sheet, encoding="utf-8").read().strip() + "\n"
             f"@media (max-width:{outer + 2 * 16 - 0.02}px){{#Screen{{padding:0}}#Form1{{--px:calc(100vw / {outer})}}}}\n"
             f"#Form1 .client{{width:{pixels(width)};height:{pixels(height)}}}\n" + "\n".join(page["places"]))
    style = f"\n{style}\n"
    document = open(template, encoding="utf-8").read()
    if "--no-script" in options:
        document = re.sub(r"\s*<!-- program -->.*?<!-- /program -->", "", document, flags=re.S)
    fills = {
        "POLICY": html.escape(policy(style), quote=False),  # in double quotes
        "STYLE": style,
        "CAPTION": html.escape(text(form, "windowTitle")),
        "COMPONENTS": components,
    }
    document = re.sub(r"@([A-Z_]+)@", lambda m: fills[m.group(1)], document)
    with open(out, "w", encoding="utf-8", newline="\n") as target:
        target.write(document)


if __name__ == "__main__":
    if len(sys.argv) < 6:
        sys.exit(__doc__)
    main(*sys.argv[1:])
