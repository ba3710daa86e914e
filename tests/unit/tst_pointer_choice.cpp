/*
 * Checks which pointer backends are tried, and in what order, for a given session and setting.
 * Each row of the main table gives three strings that describe the session, one setting string and
 * the exact list expected; the test turns the setting into a forced backend, if it names one, and
 * asks for the order. Two smaller tests cover which setting strings are recognised and that each
 * backend's own name forces it. Sessions are passed in as plain values, so the rows can describe
 * desktops other than the one running the tests.
 */
#include "platform/pointer_choice.h"
#include "settings/settings_table.h"

#include <QTest>

using zvl::EntornoSesion;
using zvl::ModoPuntero;
using Orden = std::vector<ModoPuntero>;

// QTest stores table cells by meta type; this lets orden_data declare a column of this vector and
// orden fetch it back. The macro has to stay outside any namespace and ahead of both uses.
Q_DECLARE_METATYPE(Orden)

class TstPointerChoice : public QObject {
    Q_OBJECT
  private slots:
    // QTest pairs this with orden by the _data suffix and runs orden once per row. Each row must
    // stream its values in the order of the columns: display, session type, desktop, setting,
    // expected list.
    void orden_data() {
        QTest::addColumn<QString>("waylandDisplay");
        QTest::addColumn<QString>("tipoSesion");
        QTest::addColumn<QString>("escritorio");
        QTest::addColumn<QString>("ajuste");
        QTest::addColumn<Orden>("esperado");

        // uinput, which works anywhere but cannot see another mouse, is
        // always the last way tried.
        const Orden x11{ModoPuntero::X11, ModoPuntero::Uinput};
        // This is also the order for a Wayland session whose desktop is neither GNOME nor KDE, so
        // an unknown compositor still gets each Wayland way tried before uinput.
        const Orden wlroots{ModoPuntero::Wlroots, ModoPuntero::Gnome, ModoPuntero::Kwin,
                            ModoPuntero::Uinput};
        // A recognised desktop only moves its own backend to the front; the others keep their
        // relative order behind it.
        const Orden gnome{ModoPuntero::Gnome, ModoPuntero::Wlroots, ModoPuntero::Kwin,
                          ModoPuntero::Uinput};
        const Orden kde{ModoPuntero::Kwin, ModoPuntero::Wlroots, ModoPuntero::Gnome,
                        ModoPuntero::Uinput};
        QTest::newRow("X11 session") << ""
                                     << "x11"
                                     << ""
                                     << "automatico" << x11;
        // With no hint of Wayland at all the answer is X11, not the longer Wayland list.
        QTest::newRow("nothing said") << ""
                                      << ""
                                      << ""
                                      << "" << x11;
        QTest::newRow("tty session, no Wayland display") << ""
                                                         << "tty"
                                                         << ""
                                                         << "" << x11;
        // XTest only reaches XWayland's programs: never chosen on Wayland.
        QTest::newRow("WAYLAND_DISPLAY alone") << "wayland-1"
                                               << ""
                                               << ""
                                               << "" << wlroots;
        // The session type is enough without a display name, just as the row above shows the
        // display name is enough without a type.
        QTest::newRow("session type alone") << ""
                                            << "wayland"
                                            << "sway"
                                            << "" << wlroots;
        // The session type is compared without regard to case.
        QTest::newRow("session type in capitals") << ""
                                                  << "Wayland"
                                                  << ""
                                                  << "" << wlroots;
        QTest::newRow("sway") << "wayland-1"
                              << "wayland"
                              << "sway"
                              << "automatico" << wlroots;
        // An empty setting gives the same result as "automatico" in the row before.
        QTest::newRow("labwc") << "wayland-0"
                               << "wayland"
                               << "wlroots"
                               << "" << wlroots;
        QTest::newRow("GNOME asks mutter first") << "wayland-0"
                                                 << "wayland"
                                                 << "GNOME"
                                                 << "automatico" << gnome;
        // The desktop string is a list split by colons, and GNOME counts even as its second entry.
        QTest::newRow("Ubuntu's GNOME") << "wayland-0"
                                        << "wayland"
                                        << "ubuntu:GNOME"
                                        << "" << gnome;
        // An entry has to match as a whole: a search for "GNOME" inside the string would wrongly
        // put mutter first here.
        QTest::newRow("GNOME-Flashback is not GNOME") << "wayland-0"
                                                      << "wayland"
                                                      << "GNOME-Flashback"
                                                      << "" << wlroots;
        QTest::newRow("accented automático") << "wayland-0"
                                             << "wayland"
                                             << "sway"
                                             << "Automático" << wlroots;
        // A value that names no backend forces nothing, so the session decides as if the key were
        // empty.
        QTest::newRow("unknown value chooses by itself") << "wayland-0"
                                                         << "wayland"
                                                         << "sway"
                                                         << "mir" << wlroots;
        // A forced backend comes back alone, without uinput behind it, even where the session
        // would never have picked it.
        QTest::newRow("x11 forced on Wayland") << "wayland-0"
                                               << "wayland"
                                               << "sway"
                                               << "x11" << Orden{ModoPuntero::X11};
        // The blanks around the value and its capitals are ignored, and the forced name wins over
        // the desktop.
        QTest::newRow("wlroots forced on GNOME") << "wayland-0"
                                                 << "wayland"
                                                 << "GNOME"
                                                 << " WLROOTS " << Orden{ModoPuntero::Wlroots};
        QTest::newRow("KDE Plasma asks KWin first") << "wayland-0"
                                                    << "wayland"
                                                    << "KDE"
                                                    << "automatico" << kde;
        // Both rules at once: the desktop is the second entry and in small letters, and still puts
        // KWin first.
        QTest::newRow("KDE among others") << "wayland-0"
                                          << "wayland"
                                          << "foo:kde"
                                          << "" << kde;
        // The session type is weighed before the desktop: KDE only changes the order once the
        // session is known to be Wayland.
        QTest::newRow("KDE on X11 keeps XTest") << ""
                                                << "x11"
                                                << "KDE"
                                                << "" << x11;
        QTest::newRow("unknown Wayland desktop") << "wayland-0"
                                                 << "wayland"
                                                 << "Hyprland"
                                                 << "" << wlroots;
        QTest::newRow("kwin forced on sway") << "wayland-0"
                                             << "wayland"
                                             << "sway"
                                             << "KWin" << Orden{ModoPuntero::Kwin};
        QTest::newRow("uinput forced on KDE") << "wayland-0"
                                              << "wayland"
                                              << "KDE"
                                              << "uinput" << Orden{ModoPuntero::Uinput};
        QTest::newRow("uinput forced on X11") << ""
                                              << "x11"
                                              << ""
                                              << "uinput" << Orden{ModoPuntero::Uinput};
        // Forcing works in the other direction too: a Wayland backend is returned for an X11
        // session without a check that it fits.
        QTest::newRow("gnome forced on X11") << ""
                                             << "x11"
                                             << ""
                                             << "gnome" << Orden{ModoPuntero::Gnome};
    }
    void orden() {
        QFETCH(QString, waylandDisplay);
        QFETCH(QString, tipoSesion);
        QFETCH(QString, escritorio);
        QFETCH(QString, ajuste);
        QFETCH(Orden, esperado);
        const EntornoSesion entorno{waylandDisplay, tipoSesion, escritorio};
        // Comparing vectors checks length and order together, so a missing fallback or two swapped
        // backends fail the row.
        QVERIFY(zvl::OrdenPunteros(entorno, zvl::PunteroForzado(ajuste)) == esperado);
    }

    // Tells values the key accepts from those it does not. The order tests cannot show this, as an
    // unknown value there gives the same list as an empty one.
    void ajusteConocido_data() {
        QTest::addColumn<QString>("ajuste");
        QTest::addColumn<bool>("conocido");
        QTest::newRow("empty") << "" << true;
        QTest::newRow("automatico") << "automatico" << true;
        QTest::newRow("x11") << "x11" << true;
        QTest::newRow("Wlroots") << "Wlroots" << true;
        QTest::newRow("gnome") << "gnome" << true;
        QTest::newRow("kwin") << "kwin" << true;
        QTest::newRow("UInput") << "UInput" << true;
        // The desktop's name is not the backend's: the setting for KDE is "kwin".
        QTest::newRow("kde") << "kde" << false;
        QTest::newRow("xtest") << "xtest" << false;
    }
    void ajusteConocido() {
        QFETCH(QString, ajuste);
        QFETCH(bool, conocido);
        QCOMPARE(zvl::AjustePunteroConocido(ajuste), conocido);
    }

    // Every name the key takes forces exactly that backend.
    void nombresForzados() {
        // The empty session would give X11 and then uinput, so a list of one can only come from
        // the forced name. The modes are listed by hand; a new one has to be added here to be
        // covered.
        for (ModoPuntero modo : {ModoPuntero::X11, ModoPuntero::Wlroots, ModoPuntero::Gnome,
                                 ModoPuntero::Kwin, ModoPuntero::Uinput})
            QVERIFY(zvl::OrdenPunteros({}, zvl::PunteroForzado(zvl::NombreModoPuntero(modo))) ==
                    Orden{modo});
    }
};

// Builds a core application without a GUI, so the test needs no display.
QTEST_GUILESS_MAIN(TstPointerChoice)
#include "tst_pointer_choice.moc"
