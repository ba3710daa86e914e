#!/usr/bin/python3
# A GTK 3 window of three buttons for the reader's names: one with a label,
# one with nothing but a drawing and a description, one with nothing but a
# drawing. Prints "listo" once shown.
import gi

gi.require_version("Gtk", "3.0")
from gi.repository import GLib, Gtk  # noqa: E402


def sin_texto():
    boton = Gtk.Button()
    dibujo = Gtk.DrawingArea()
    dibujo.set_size_request(24, 24)
    boton.add(dibujo)
    return boton


ventana = Gtk.Window(title="zvl-gtk3-sin-nombre")
caja = Gtk.Box(spacing=8)
caja.add(Gtk.Button(label="Con nombre"))
descrito = sin_texto()
descrito.get_accessible().set_description("Pegar del portapapeles")
caja.add(descrito)
caja.add(sin_texto())
ventana.add(caja)
ventana.connect("destroy", Gtk.main_quit)
ventana.show_all()
GLib.timeout_add(300, lambda: print("listo", flush=True) and False)
Gtk.main()
