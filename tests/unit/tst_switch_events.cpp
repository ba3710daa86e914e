// What the event switch sources make of what they read, without a device
// or an X server: the events of an input device, the description of a
// device, the X key events with autorepeat, the input extension's device
// events. Each row writes the events in a few letters and the changes the
// switch must see: C a closure, A a release.
#include "switches/device_events.h"
#include "switches/input_device_match.h"
#include "switches/input_events.h"
#include "switches/key_events.h"

#include <QTest>

#include <linux/input-event-codes.h>

#include <deque>
#include <optional>

using namespace zvl;

namespace {

// Takes the state after a change, so a change reported without a real flip shows up as a repeated
// letter, such as CC.
QString Letra(bool cerrado) {
    return cerrado ? QStringLiteral("C") : QStringLiteral("A");
}

} // namespace

// Qt Test runs each slot once for every row of its _data slot. The state objects are local to the
// test slots, so a row starts from a released switch and can be read on its own.
class TestEventosSwitch : public QObject {
    Q_OBJECT
  private slots:
    // Events of the device's BTN_SOUTH: kN the button with value N, oN
    // another key, r a relative move, sN the state synced after lost
    // events, u unplugged.
    void entrada_data() {
        QTest::addColumn<QString>("eventos");
        QTest::addColumn<QString>("cambios");
        QTest::newRow("pulsar y soltar") << "k1 k0"
                                         << "CA";
        QTest::newRow("autorrepeticion") << "k1 k2 k2 k0"
                                         << "CA";
        // A repeat (value 2) is not a press: with the switch open it must not close it, and the
        // row expects no change at all.
        QTest::newRow("repeticion sola") << "k2 k2"
                                         << "";
        QTest::newRow("otra tecla") << "o1 k1 o0 r k0"
                                    << "CA";
        // Only a difference from the current state counts, so the second k1 and the second k0 add
        // nothing.
        QTest::newRow("dos pulsaciones") << "k1 k1 k0 k0"
                                         << "CA";
        // Values outside 0, 1 and 2 must not upset the count: the three events together give one
        // closure and one release. The row does not tell which event made which.
        QTest::newRow("valor raro") << "k7 k-1 k0"
                                    << "CA";
        QTest::newRow("perdidos: sigue pulsado") << "k1 s1 k0"
                                                 << "CA";
        // The synced state makes the release, so the k0 that comes after it finds the switch
        // already open and is silent.
        QTest::newRow("perdidos: soltado") << "k1 s0 k0"
                                           << "CA";
        // The press itself was lost; the synced state closes the switch in its place, and the
        // repeat that follows changes nothing.
        QTest::newRow("perdidos: pulsado") << "s1 k2 k0"
                                           << "CA";
        // Losing the device while pressed gives the release, so the switch does not stay closed.
        // The later k0 and the second loss find it open and report nothing.
        QTest::newRow("desenchufado pulsado") << "k1 u k0 u"
                                              << "CA";
    }
    void entrada() {
        QFETCH(QString, eventos);
        QFETCH(QString, cambios);
        TeclaDeEntrada tecla(BTN_SOUTH);
        QString vistos;
        for (const QString& e : eventos.split(u' ', Qt::SkipEmptyParts)) {
            // Letters without a number, r and u, give 0 here and do not use it.
            const int valor = e.mid(1).toInt();
            bool cambio = false;
            switch (e[0].toLatin1()) {
            case 'k':
                cambio = tecla.Evento({EV_KEY, BTN_SOUTH, valor});
                break;
            case 'o':
                cambio = tecla.Evento({EV_KEY, BTN_EAST, valor});
                break;
            case 'r':
                cambio = tecla.Evento({EV_REL, REL_X, 1});
                break;
            case 's':
                cambio = tecla.Sincronizar(valor != 0);
                break;
            case 'u':
                cambio = tecla.Perder();
                break;
            }
            // Cerrado() is asked after the event has been taken in, so the letter is the new
            // state.
            if (cambio)
                vistos += Letra(tecla.Cerrado());
        }
        QCOMPARE(vistos, cambios);
    }

    // The reading loop against libevdev's answers, each a word: eN an
    // event of BTN_SOUTH with value N (libevdev's state then holds it
    // pressed for any N but 0), oN one of another key, d lost events
    // (SYN_DROPPED), =N libevdev taking the device's state N when the sync
    // starts (no answer of its own), sN and tN events of the synced state
    // for the button and another key, r the synced state's report, n
    // nothing to read, f a failure. `modos` is the mode of each call: N
    // normal, S sync.
    void lectura_data() {
        QTest::addColumn<QString>("respuestas");
        QTest::addColumn<QString>("cambios");
        QTest::addColumn<QString>("modos");
        QTest::addColumn<bool>("sigue");
        QTest::newRow("pulsar y soltar") << "e1 e2 e0 n"
                                         << "CA"
                                         << "NNNN" << true;
        // By calls: d in normal mode starts the sync; s1 (with =1 taken first), r and n are read
        // in sync mode; the last n is read in normal mode and ends the loop. Five calls, NSSSN,
        // and one closure.
        QTest::newRow("perdidos: pulsado entre tanto") << "d =1 s1 r n n"
                                                       << "C"
                                                       << "NSSSN" << true;
        QTest::newRow("perdidos: soltado entre tanto") << "e1 d =0 s0 r n e1 n"
                                                       << "CAC"
                                                       << "NNSSSNN" << true;
        // The button was held before and after the loss, so the sync has no event for it, and the
        // state asked for afterwards must not give a second C.
        QTest::newRow("perdidos: nada cambio") << "e1 d =1 n n"
                                               << "C"
                                               << "NNSN" << true;
        // t1 is a synced press of another key and o0 its release; neither may touch the button's
        // state.
        QTest::newRow("perdidos: otra tecla") << "e1 d =1 t1 r n o0 n"
                                              << "C"
                                              << "NNSSSNN" << true;
        // Found by fuzz_input_events: an autorepeat of the released button
        // made libevdev's state before the sync say pressed, and the loss
        // was a closure and a release nobody made.
        QTest::newRow("perdidos tras repeticion suelta") << "e2 d =0 s0 r n n"
                                                         << ""
                                                         << "NNSSSN" << true;
        // The repeat had already made libevdev's state pressed, so the sync brings no event for
        // the button. The closure can only come from asking for the state.
        QTest::newRow("perdidos tras repeticion suelta, pulsado") << "e2 d =1 n n"
                                                                  << "C"
                                                                  << "NNSN" << true;
        // A failed read returns false without reporting a release; in the rows of entrada() it is
        // Perder() that gives it.
        QTest::newRow("desenchufado") << "e1 f"
                                      << "C"
                                      << "NN" << false;
        // The device's state was already 0 when the sync failed, yet no release is expected: a
        // sync cut short by a failure reports no change.
        QTest::newRow("desenchufado al sincronizar") << "e1 d =0 f"
                                                     << "C"
                                                     << "NNS" << false;
    }
    // Plays the script through the three callbacks of Leer() and checks the changes, the mode of
    // each call, how much of the script was used and the returned value.
    void lectura() {
        QFETCH(QString, respuestas);
        QFETCH(QString, cambios);
        QFETCH(QString, modos);
        QFETCH(bool, sigue);
        const QStringList guion = respuestas.split(u' ', Qt::SkipEmptyParts);
        // Next word of the script. It must end at the script's size, which catches a loop that
        // stops reading too early even if its changes look right.
        qsizetype i = 0;
        bool estado = false; // libevdev's state of the button
        QString vistos;
        QString modosVistos;
        TeclaDeEntrada tecla(BTN_SOUTH);
        // Plays libevdev's part. Both this and the state callback use `estado`, so what Leer()
        // asks for after a sync is what the script set up to then.
        const auto siguiente = [&](bool sincronizar, EventoEntrada& ev) {
            // Noted before anything else, so a call past the end of the script also leaves its
            // letter and makes the modes differ.
            modosVistos += sincronizar ? u'S' : u'N';
            // =N is taken in the same call as the word after it: "=1 s1" is two words but one
            // answer and one letter in the modes.
            if (i < guion.size() && guion[i].startsWith(u'='))
                estado = guion[i++].mid(1).toInt() != 0;
            // Answering with a failure also ends a loop that reads too much, where endless answers
            // would hang the test.
            if (i >= guion.size())
                return RespuestaLectura::Fallo; // past the script: the counts tell
            const QString r = guion[i++];
            const int valor = r.mid(1).toInt();
            switch (r[0].toLatin1()) {
            case 'e':
                ev = {EV_KEY, BTN_SOUTH, valor};
                // Any value but 0 counts as pressed here, while TeclaDeEntrada ignores a lone
                // repeat. The rows with "repeticion suelta" depend on the two disagreeing after
                // e2.
                estado = valor != 0;
                return RespuestaLectura::Evento;
            case 'o':
                ev = {EV_KEY, BTN_EAST, valor};
                return RespuestaLectura::Evento;
            // The loss and the events of the sync come with the same answer, Sincronia, as
            // libevdev does with its sync status; only the event itself tells them apart.
            case 'd':
                ev = {EV_SYN, SYN_DROPPED, 0};
                return RespuestaLectura::Sincronia;
            // Leaves `estado` alone, because =N has already set it to the device's state.
            case 's':
                ev = {EV_KEY, BTN_SOUTH, valor};
                return RespuestaLectura::Sincronia;
            case 't':
                ev = {EV_KEY, BTN_EAST, valor};
                return RespuestaLectura::Sincronia;
            case 'r':
                ev = {EV_SYN, SYN_REPORT, 0};
                return RespuestaLectura::Sincronia;
            case 'n':
                // In sync mode this ends the sync and normal reading goes on; in normal mode it
                // ends the reading with success.
                return RespuestaLectura::Nada;
            default:
                return RespuestaLectura::Fallo;
            }
        };
        // The last callback reads Cerrado() when it is called, so Leer() must have stored the new
        // state before it reports a change.
        const bool leido = tecla.Leer(
            siguiente, [&] { return estado; }, [&] { vistos += Letra(tecla.Cerrado()); });
        QCOMPARE(vistos, cambios);
        QCOMPARE(modosVistos, modos);
        QCOMPARE(i, guion.size());
        QCOMPARE(leido, sigue);
    }

    void pulsacion_data() {
        QTest::addColumn<int>("tipo");
        QTest::addColumn<int>("valor");
        QTest::addColumn<bool>("pulsacion");
        QTest::newRow("pulsada") << EV_KEY << 1 << true;
        QTest::newRow("soltada") << EV_KEY << 0 << false;
        // Only value 1 is a press; a held key repeating with value 2 must not count as another.
        QTest::newRow("repetida") << EV_KEY << 2 << false;
        // Has the value of a press but another type, so the type has to be checked too.
        QTest::newRow("movimiento") << EV_REL << 1 << false;
    }
    void pulsacion() {
        QFETCH(int, tipo);
        QFETCH(int, valor);
        QFETCH(bool, pulsacion);
        // The cast is needed: braces do not allow an int variable to be narrowed to the 16-bit
        // type.
        QCOMPARE(EsPulsacion({static_cast<std::uint16_t>(tipo), KEY_SPACE, valor}), pulsacion);
    }

    // `Dispositivo` against a device's name and ids as the kernel's files
    // give them.
    void dispositivo_data() {
        QTest::addColumn<QString>("dispositivo");
        QTest::addColumn<QByteArray>("nombre");
        QTest::addColumn<QByteArray>("vendedor");
        QTest::addColumn<QByteArray>("producto");
        QTest::addColumn<bool>("porUsb");
        QTest::addColumn<QString>("ids"); // empty: the files give no description
        QTest::addColumn<bool>("coincide");
        QTest::newRow("nombre") << "Mando adaptativo" << QByteArray("Mando adaptativo\n")
                                << QByteArray("045e\n") << QByteArray("0b00\n") << false
                                << "045e:0b00" << true;
        // The wanted name loses its outer blanks, and the ids come out in lower case: 0B00 reads
        // as 0b00.
        QTest::newRow("nombre con blancos")
            << " Mando " << QByteArray("Mando\n") << QByteArray("045e") << QByteArray("0B00")
            << false << "045e:0b00" << true;
        QTest::newRow("otro nombre") << "Mando" << QByteArray("Teclado\n") << QByteArray("045e\n")
                                     << QByteArray("0b00\n") << false << "045e:0b00" << false;
        // Wanted by USB ids, so the device's different name does not matter, and neither does the
        // capital E.
        QTest::newRow("usb") << "045E:0b00" << QByteArray("Otro nombre\n") << QByteArray("045e\n")
                             << QByteArray("0b00\n") << true << "045e:0b00" << true;
        QTest::newRow("otro usb") << "045e:0b01" << QByteArray("Mando\n") << QByteArray("045e\n")
                                  << QByteArray("0b00\n") << true << "045e:0b00" << false;
        // 45e has three digits where four are needed, so there is no description to compare with.
        QTest::newRow("ids ilegibles")
            << "045e:0b00" << QByteArray("Mando\n") << QByteArray("45e\n") << QByteArray("0b00\n")
            << true << "" << false;
        // Found by fuzz_device_description: ids with more than four hex
        // digits in them were taken (and named in the command to run), and
        // a name with a blank before its colon was taken for USB ids.
        QTest::newRow("id con nulo")
            << "0024:0be0" << QByteArray("Mando\n") << QByteArray("024\0", 4)
            << QByteArray("0bE0\n") << true << "" << false;
        // 0x12 is four characters long, like a proper id, so checking the length alone would let
        // it through; so would +abc in the next row.
        QTest::newRow("id con 0x") << "0012:0be0" << QByteArray("Mando\n") << QByteArray("0x12\n")
                                   << QByteArray("0be0\n") << true << "" << false;
        QTest::newRow("id con signo")
            << "0abc:0be0" << QByteArray("Mando\n") << QByteArray("+abc\n") << QByteArray("0be0\n")
            << true << "" << false;
        QTest::newRow("nombre con blanco y dos puntos")
            << "abc :1234" << QByteArray("abc :1234\n") << QByteArray("0001\n")
            << QByteArray("0002\n") << false << "0001:0002" << true;
        // Wanted as a name, so it must not match. Read as ids, "abc " would give 0abc and match
        // this device by mistake.
        QTest::newRow("nombre que parece usb")
            << "abc :1234" << QByteArray("Mando\n") << QByteArray("0abc\n") << QByteArray("1234\n")
            << false << "0abc:1234" << false;
    }
    void dispositivo() {
        QFETCH(QString, dispositivo);
        QFETCH(QByteArray, nombre);
        QFETCH(QByteArray, vendedor);
        QFETCH(QByteArray, producto);
        QFETCH(bool, porUsb);
        QFETCH(QString, ids);
        QFETCH(bool, coincide);
        const DispositivoBuscado buscado(dispositivo);
        QCOMPARE(buscado.PorUsb(), porUsb);
        // Texto() only trims: 045E keeps its capital there, although the comparison ignores case.
        QCOMPARE(buscado.Texto(), dispositivo.trimmed());
        const auto d = DescripcionDeSistema(nombre, vendedor, producto);
        QCOMPARE(d.has_value(), !ids.isEmpty());
        // Without a description there is nothing to match, so `coincide` is not looked at in those
        // rows.
        if (!d)
            return;
        QCOMPARE(d->nombre, QString::fromUtf8(nombre).trimmed());
        QCOMPARE(TextoVendedorProducto(*d), ids);
        QCOMPARE(buscado.Coincide(*d), coincide);
    }

    // The X key F12 (keycode 96): Pt/Rt pressed or released at time t,
    // Ot another key pressed, | the end of what is queued.
    void teclaX_data() {
        QTest::addColumn<QString>("eventos");
        QTest::addColumn<QString>("cambios");
        QTest::newRow("pulsar y soltar") << "P10 R90"
                                         << "CA";
        // With autorepeat X sends a release and a press with the same time. R40 P40 and R70 P70
        // are such pairs and vanish, leaving P10 and R90.
        QTest::newRow("autorrepeticion") << "P10 R40 P40 R70 P70 R90"
                                         << "CA";
        // Another key's press stands between R40 and P40, so the release is not followed directly
        // by its pair and counts as real; P40 then closes the switch again.
        QTest::newRow("otra tecla entre medias") << "P10 O20 R40 O40 P40 R90"
                                                 << "CACA";
        // R40 is the last event queued, so there is no press to pair it with and it is reported at
        // once. P40 in the next batch is a new closure.
        QTest::newRow("par partido") << "P10 R40 | P40 R90"
                                     << "CACA";
        // One unit of time apart is enough to make them a real release and a real press.
        QTest::newRow("soltada y pulsada despues") << "P10 R40 P41 R90"
                                                   << "CACA";
        // The event after R40 has its time but another key, so it does not hide the release. R90
        // finds the switch already open.
        QTest::newRow("tiempos de otra tecla") << "P10 R40 O40 | R90"
                                               << "CA";
    }
    void teclaX() {
        QFETCH(QString, eventos);
        QFETCH(QString, cambios);
        constexpr unsigned kF12 = 96;
        TeclaDeX tecla(kF12);
        QString vistos;
        // Each batch is one call of Leer() with a queue of its own, while `tecla` lives across
        // them and carries its state from one batch to the next.
        for (const QString& tanda : eventos.split(u'|')) {
            std::deque<EventoTeclaX> cola;
            for (const QString& e : tanda.split(u' ', Qt::SkipEmptyParts)) {
                using Tipo = EventoTeclaX::Tipo;
                const unsigned long t = e.mid(1).toULong();
                if (e[0] == u'P')
                    cola.push_back({Tipo::Pulsada, kF12, t});
                else if (e[0] == u'R')
                    cola.push_back({Tipo::Soltada, kF12, t});
                else
                    cola.push_back({Tipo::Pulsada, kF12 + 1, t});
            }
            // Looks at the next event without taking it out, so a release can be compared with
            // what follows and that event is still there if it is no pair.
            const auto mirar = [&]() -> std::optional<EventoTeclaX> {
                if (cola.empty())
                    return std::nullopt;
                return cola.front();
            };
            const auto sacar = [&]() -> std::optional<EventoTeclaX> {
                auto ev = mirar();
                if (ev)
                    cola.pop_front();
                return ev;
            };
            tecla.Leer(sacar, mirar, [&](bool cerrado) { vistos += Letra(cerrado); });
            // Leer() must empty the queue, even when it ends in a release that has no pair yet.
            QVERIFY(cola.empty());
        }
        QCOMPARE(vistos, cambios);
    }

    void detalleX_data() {
        QTest::addColumn<int>("codigo");
        QTest::addColumn<bool>("hay");
        QTest::addColumn<bool>("boton");
        QTest::addColumn<int>("detalle");
        QTest::newRow("KEY_SPACE") << KEY_SPACE << true << false << KEY_SPACE + 8;
        // X keycodes are the kernel's codes plus 8: KEY_F12 is 88, and 88 + 8 = 96.
        QTest::newRow("KEY_F12") << KEY_F12 << true << false << 96;
        // 247 + 8 = 255 is the highest keycode X has; 248 would need 256, so the next row expects
        // nothing.
        QTest::newRow("ultima tecla de X") << 247 << true << false << 255;
        QTest::newRow("fuera de X") << 248 << false << false << 0;
        QTest::newRow("BTN_LEFT") << BTN_LEFT << true << true << 1;
        // The kernel numbers left, right, middle, but X counts left, middle, right, so a plain
        // subtraction would swap these two.
        QTest::newRow("BTN_MIDDLE") << BTN_MIDDLE << true << true << 2;
        QTest::newRow("BTN_RIGHT") << BTN_RIGHT << true << true << 3;
        // X keeps buttons 4 to 7 for scrolling, so the side buttons go on from 8.
        QTest::newRow("BTN_SIDE") << BTN_SIDE << true << true << 8;
        QTest::newRow("BTN_EXTRA") << BTN_EXTRA << true << true << 9;
        QTest::newRow("BTN_SOUTH") << BTN_SOUTH << false << false << 0;
        QTest::newRow("negativo") << -1 << false << false << 0;
    }
    void detalleX() {
        QFETCH(int, codigo);
        QFETCH(bool, hay);
        QFETCH(bool, boton);
        QFETCH(int, detalle);
        const auto d = DetalleXDeCodigo(codigo);
        QCOMPARE(d.has_value(), hay);
        // Rows without a detail leave `boton` and `detalle` unchecked.
        if (d)
            QCOMPARE(*d, (DetalleX{boton, detalle}));
    }

    void listaX() {
        const std::vector<DispositivoListadoX> lista = {{2, false, "Pulsador"},
                                                        {9, true, "Pulsador "},
                                                        {11, true, "Pulsador"},
                                                        {12, true, "Pulsador"}};
        // Id 2 has the name but its flag is false, and 9 has a blank at the end, so the name must
        // match exactly. Of 11 and 12, which both fit, the first is taken.
        QCOMPARE(IdDeDispositivoX(lista, "Pulsador"), 11);
        // 0 means that no device was found.
        QCOMPARE(IdDeDispositivoX(lista, "Teclado"), 0);
    }

    // BTN_LEFT of device 7: B/b the button down/up, K/k a key down/up,
    // R a key's autorepeat press; a digit after the letter is another
    // device, "-" another button or key.
    void dispositivoX_data() {
        QTest::addColumn<bool>("boton");
        QTest::addColumn<QString>("eventos");
        QTest::addColumn<QString>("cambios");
        QTest::newRow("boton") << true << "B b"
                               << "CA";
        QTest::newRow("otro dispositivo") << true << "B5 B b5 b"
                                          << "CA";
        QTest::newRow("otro boton") << true << "B- B b- b"
                                    << "CA";
        // The key events carry the same detail number as the button, 1, so it is their type that
        // must rule them out.
        QTest::newRow("una tecla no es boton") << true << "K k"
                                               << "";
        QTest::newRow("tecla") << false << "K R k"
                               << "CA";
        // A repeat does not close an open switch, so the release after it has nothing to undo.
        QTest::newRow("repeticion sola") << false << "R k"
                                         << "";
    }
    void dispositivoX() {
        QFETCH(bool, boton);
        QFETCH(QString, eventos);
        QFETCH(QString, cambios);
        constexpr int kId = 7;
        const DetalleX detalle = boton ? DetalleX{true, 1} : DetalleX{false, KEY_SPACE + 8};
        BotonDeDispositivoX b(detalle);
        QString vistos;
        for (const QString& e : eventos.split(u' ', Qt::SkipEmptyParts)) {
            using Tipo = EventoDispositivoX::Tipo;
            // A new event for each letter, so the `repeticion` set by an R does not carry over to
            // the next one.
            EventoDispositivoX ev;
            switch (e[0].toLatin1()) {
            case 'B':
                ev.tipo = Tipo::BotonPulsado;
                break;
            case 'b':
                ev.tipo = Tipo::BotonSoltado;
                break;
            case 'K':
                ev.tipo = Tipo::TeclaPulsada;
                break;
            case 'R':
                ev.tipo = Tipo::TeclaPulsada;
                ev.repeticion = true;
                break;
            case 'k':
                ev.tipo = Tipo::TeclaSoltada;
                break;
            }
            // Only a digit names another device: B5 comes from device 5, while B and B- come from
            // device 7.
            ev.origen = e.size() > 1 && e[1].isDigit() ? e.mid(1).toInt() : kId;
            // "-" moves to the next detail, 2 instead of 1 for the button.
            ev.detalle = e.endsWith(u'-') ? detalle.detalle + 1 : detalle.detalle;
            if (b.Evento(ev, kId))
                vistos += Letra(b.Cerrado());
        }
        QCOMPARE(vistos, cambios);
        // 0 is also the id given for a device that was not found, so an event from 0 must not
        // match it. The rows leave the switch open, so in the button rows a wrong match would show
        // here as a closure.
        QVERIFY(!b.Evento({EventoDispositivoX::Tipo::BotonPulsado, 0, detalle.detalle, false}, 0));
    }
};

// Nothing here draws or needs a display, so an application without a GUI is enough.
QTEST_GUILESS_MAIN(TestEventosSwitch)
#include "tst_switch_events.moc"
