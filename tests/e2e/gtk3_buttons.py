#!/usr/bin/python3
# A GTK 3 window for the accessibility reader's checks: a menu bar and 48
# buttons in a grid of eight columns, or as many as asked, short-named, in
# twenty columns. Each click prints "pulsado NOMBRE", each menu entry chosen
# "elegido MENU/ENTRADA";
# once shown, each button's place relative to the window's client area is
# written to the file given ("NOMBRE<TAB>X Y W H" a line).
#   gtk3_buttons.py LAYOUT-FILE [BUTTONS]
import os
import sys

import gi

gi.require_version("Gtk", "3.0")
from gi.repository import Gdk, GLib, Gtk  # noqa: E402


def main():
    archivo = sys.argv[1]
    cuantos = int(sys.argv[2]) if len(sys.argv) > 2 else 48
    columnas = 20 if cuantos > 48 else 8
    if cuantos > 48:
        # Small buttons, so that all of them fit on the screen.
        estilo = Gtk.CssProvider()
        estilo.load_from_data(b"button { padding: 0; min-height: 0; min-width: 0; }")
        Gtk.StyleContext.add_provider_for_screen(
            Gdk.Screen.get_default(), estilo, Gtk.STYLE_PROVIDER_PRIORITY_APPLICATION)
    ventana = Gtk.Window(title="zvl-gtk3-botones")
    ventana.set_default_size(1200 if cuantos > 48 else 900, 900 if cuantos > 48 else 400)
    caja = Gtk.Box(orientation=Gtk.Orientation.VERTICAL)
    barra = Gtk.MenuBar()
    for nombre in ("Archivo", "Editar", "Ayuda"):
        menu = Gtk.Menu()
        salir = Gtk.MenuItem(label="Salir")
        salir.connect("activate", lambda w, n=nombre: print(f"elegido {n}/Salir", flush=True))
        menu.append(salir)
        entrada = Gtk.MenuItem(label=nombre)
        entrada.set_submenu(menu)
        barra.append(entrada)
    caja.pack_start(barra, False, False, 0)
    rejilla = Gtk.Grid(column_homogeneous=True, row_homogeneous=True)
    botones = []
    for i in range(cuantos):
        b = Gtk.Button(label=f"b{i + 1:03d}" if cuantos > 48 else f"Botón {i + 1:02d}")
        b.connect("clicked", lambda w: print("pulsado", w.get_label(), flush=True))
        rejilla.attach(b, i % columnas, i // columnas, 1, 1)
        botones.append(b)
    caja.pack_start(rejilla, True, True, 0)
    ventana.add(caja)
    ventana.connect("destroy", Gtk.main_quit)
    ventana.show_all()

    def escribir():
        with open(archivo + ".tmp", "w") as f:
            for b in botones:
                x, y = b.translate_coordinates(ventana, 0, 0)
                a = b.get_allocation()
                f.write(f"{b.get_label()}\t{x} {y} {a.width} {a.height}\n")
        os.rename(archivo + ".tmp", archivo)
        return False

    GLib.timeout_add(500, escribir)
    Gtk.main()


main()
