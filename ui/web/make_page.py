#!/usr/bin/env python3
"""Writes the web program's page from the window description TForm1.ui: every
component at its place and size in CSS pixels, the captions, the labels tied
to their fields, the fields' accessible names, the buttons' hints and the tab
order. The page holds no start values; the program writes them.

Usage: make_page.py TForm1.ui TEMPLATE.html STYLE.css OUT.html [--no-script]

--no-script leaves out the program's script, the manifest and the service
worker: the page that the start-up benchmark measures against.
"""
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
    x, y, w, h = (int(rect.find(k).text) for k in ("x", "y", "width", "height"))
    return f"left:{x}px;top:{y}px;width:{w}px;height:{h}px"


def component(widget, tab_order, indent):
    kind, name = widget.get("class"), widget.get("name")
    place = geometry(widget)
    pad = " " * indent
    if kind == "QGroupBox":
        caption = html.escape(text(widget, "title"))
        inner = "".join(component(child, tab_order, indent + 1)
                        for child in widget.findall("widget"))
        return (f'{pad}<div class="group" id="{name}" role="group" '
                f'aria-labelledby="{name}Caption" style="{place}">\n'
                f'{pad} <span class="group-caption" id="{name}Caption">{caption}</span>\n'
                f'{inner}{pad}</div>\n')
    if kind == "QLabel":
        buddy = text(widget, "buddy")
        target = f' for="{buddy}"' if buddy else ""
        return (f'{pad}<label id="{name}"{target} style="{place}">'
                f'{html.escape(text(widget, "text"))}</label>\n')
    if kind == "QLineEdit":
        font = prop(widget, "font")
        bold = ' class="bold"' if font is not None and font.findtext("bold") == "true" else ""
        # No maxlength: the fields take text of any length. A full keyboard on
        # phones, since "-", "$", "x" and the hexadecimal letters are typed too.
        return (f'{pad}<input type="text" id="{name}"{bold} '
                f'data-tab="{tab_order[name]}" '
                f'aria-label="{html.escape(text(widget, "accessibleName"))}" '
                f'autocomplete="off" autocapitalize="off" spellcheck="false" '
                f'style="{place}">\n')
    if kind == "QPushButton":
        hint = text(widget, "toolTip")
        hinted = (f' data-hint="{html.escape(hint)}" aria-describedby="{name}Hint"'
                  if hint else "")
        note = (f'{pad}<span class="for-screen-readers" id="{name}Hint">{html.escape(hint)}</span>\n'
                if hint else "")
        return (f'{pad}<button type="button" id="{name}" data-tab="{tab_order[name]}"'
                f'{hinted} style="{place}">{html.escape(text(widget, "text"))}</button>\n'
                + note)
    sys.exit(f"make_page.py: {name}: no web form for a {kind}")


def main(description, template, style, out, *options):
    root = ET.parse(description).getroot()
    form = root.find("widget")
    tab_order = {stop.text: index for index, stop in enumerate(root.iter("tabstop"))}
    rect = prop(form, "geometry")
    width, height = int(rect.findtext("width")), int(rect.findtext("height"))
    page = open(template, encoding="utf-8").read()
    if "--no-script" in options:
        page = re.sub(r"\s*<!-- program -->.*?<!-- /program -->", "", page, flags=re.S)
    values = {
        "STYLE": open(style, encoding="utf-8").read().strip(),
        "CAPTION": html.escape(text(form, "windowTitle")),
        "CLIENT_WIDTH": str(width),
        "CLIENT_HEIGHT": str(height),
        "COMPONENTS": "".join(component(child, tab_order, 3)
                              for child in form.findall("widget")).rstrip("\n"),
    }
    page = re.sub(r"@([A-Z_]+)@", lambda m: values[m.group(1)], page)
    with open(out, "w", encoding="utf-8", newline="\n") as target:
        target.write(page)


if __name__ == "__main__":
    if len(sys.argv) < 5:
        sys.exit(__doc__)
    main(*sys.argv[1:])
