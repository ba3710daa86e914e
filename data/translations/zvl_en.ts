<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="es">
<context>
    <name>Acciones</name>
    <message>
        <source>Mover arriba</source>
        <translation>Move up</translation>
    </message>
    <message>
        <source>Mover a la derecha</source>
        <translation>Move right</translation>
    </message>
    <message>
        <source>Mover abajo</source>
        <translation>Move down</translation>
    </message>
    <message>
        <source>Mover a la izquierda</source>
        <translation>Move left</translation>
    </message>
    <message>
        <source>Clic</source>
        <translation>Click</translation>
    </message>
    <message>
        <source>Doble clic</source>
        <translation>Double click</translation>
    </message>
    <message>
        <source>Arrastrar</source>
        <translation>Drag</translation>
    </message>
    <message>
        <source>Clic derecho</source>
        <translation>Right click</translation>
    </message>
    <message>
        <source>Colocar el puntero</source>
        <translation>Place the pointer</translation>
    </message>
    <message>
        <source>Elegir un control</source>
        <translation>Choose a control</translation>
    </message>
</context>
<context>
    <name>AjustesExtra</name>
    <message>
        <source>tiene bytes nulos</source>
        <translation>it contains NUL bytes</translation>
    </message>
    <message>
        <source>no es texto UTF-8</source>
        <translation>it is not UTF-8 text</translation>
    </message>
    <message>
        <source>tiene una sección sin &apos;]&apos;</source>
        <translation>it has a section without &apos;]&apos;</translation>
    </message>
    <message>
        <source>tiene claves que no se pueden leer</source>
        <translation>it has keys that cannot be read</translation>
    </message>
    <message>
        <source>no se pudo interpretar</source>
        <translation>it could not be parsed</translation>
    </message>
    <message>
        <source>no se pudo preparar el texto en %1</source>
        <translation>the text could not be prepared in %1</translation>
    </message>
    <message>
        <source>El archivo %1 está dañado (%2). Se guardó una copia en %3 y se usan los valores por defecto.</source>
        <translation>The file %1 is damaged (%2). A copy was kept in %3 and the default values are used.</translation>
    </message>
    <message>
        <source>El archivo %1 está dañado (%2). No se pudo guardar una copia en %3 (%4); se usan los valores por defecto.</source>
        <translation>The file %1 is damaged (%2). A copy could not be kept in %3 (%4); the default values are used.</translation>
    </message>
    <message>
        <source>No se puede leer el archivo %1: %2. Se usan los valores por defecto.</source>
        <translation>Cannot read the file %1: %2. The default values are used.</translation>
    </message>
    <message>
        <source>No se puede escribir el archivo %1: %2.</source>
        <translation>Cannot write the file %1: %2.</translation>
    </message>
    <message>
        <source>El archivo %1 está dañado (%2). No se pudo guardar una copia en %3 (%4).</source>
        <translation>The file %1 is damaged (%2). A copy could not be saved in %3 (%4).</translation>
    </message>
    <message>
        <source>No se puede leer el archivo %1: %2.</source>
        <translation>The file %1 cannot be read: %2.</translation>
    </message>
    <message>
        <source>No se pudo preparar la lectura del archivo %1: no hay lugar para una copia de trabajo (%2).</source>
        <translation>The file %1 could not be prepared for reading: there is no room for a working copy (%2).</translation>
    </message>
    <message>
        <source>Se usan los valores por defecto. El archivo queda como está y los cambios en estos ajustes no se guardarán hasta que el programa pueda leerlo.</source>
        <translation>The default values are used. The file stays as it is, and changes to these settings will not be saved until the program can read it.</translation>
    </message>
</context>
<context>
    <name>AjustesFuente</name>
    <message>
        <source>En zvl.ini, el perfil &quot;%1&quot; tiene %2=%3, que no es un número de 0 a %4; ese filtro queda apagado.</source>
        <translation>In zvl.ini, the profile &quot;%1&quot; has %2=%3, which is not a number from 0 to %4; that filter stays off.</translation>
    </message>
    <message>
        <source>En zvl.ini, el perfil &quot;%1&quot; tiene %2=%3: %4 Se usa el switch del puerto serie.</source>
        <translation>In zvl.ini, the profile &quot;%1&quot; has %2=%3: %4 The serial port switch is used.</translation>
    </message>
    <message>
        <source>falta el nombre de la tecla.</source>
        <translation>the key name is missing.</translation>
    </message>
    <message>
        <source>no es el nombre de una tecla de X (por ejemplo F12, Pause o Scroll_Lock).</source>
        <translation>is not the name of an X key (for example F12, Pause or Scroll_Lock).</translation>
    </message>
    <message>
        <source>no es el código de una tecla ni de un botón (por ejemplo KEY_SPACE, KEY_ENTER, BTN_LEFT, BTN_SOUTH o su número).</source>
        <translation>is not the code of a key or a button (for example KEY_SPACE, KEY_ENTER, BTN_LEFT, BTN_SOUTH or its number).</translation>
    </message>
    <message>
        <source>hace falta el nombre del dispositivo o su fabricante y producto USB como vvvv:pppp (cuatro cifras hexadecimales cada uno).</source>
        <translation>the device name is needed, or its USB vendor and product as vvvv:pppp (four hex digits each).</translation>
    </message>
    <message>
        <source>falta la tecla o el botón del dispositivo (por ejemplo KEY_SPACE o BTN_SOUTH).</source>
        <translation>the key or button of the device is missing (for example KEY_SPACE or BTN_SOUTH).</translation>
    </message>
    <message>
        <source>los valores posibles son serie, tecla y dispositivo.</source>
        <translation>the possible values are serie, tecla and dispositivo.</translation>
    </message>
</context>
<context>
    <name>ArchivosUsuarios</name>
    <message>
        <source>No se puede abrir el archivo %1: %2.</source>
        <translation>Cannot open the file %1: %2.</translation>
    </message>
    <message>
        <source>No se puede escribir el archivo %1: %2.</source>
        <translation>Cannot write the file %1: %2.</translation>
    </message>
    <message>
        <source>El archivo %1 tiene %2 usuarios; sólo se cargan los primeros %3. Se guardó una copia del archivo original en %4.</source>
        <translation>The file %1 holds %2 users; only the first %3 are loaded. A copy of the original file was kept in %4.</translation>
    </message>
    <message>
        <source>El archivo %1 tiene %2 usuarios; sólo se cargan los primeros %3. No se pudo guardar una copia del archivo original en %4.</source>
        <translation>The file %1 holds %2 users; only the first %3 are loaded. A copy of the original file could not be kept in %4.</translation>
    </message>
    <message>
        <source>el archivo no está abierto</source>
        <translation>the file is not open</translation>
    </message>
    <message>
        <source>No se puede leer el archivo %1: %2. El archivo queda como está: %3</source>
        <translation>The file %1 cannot be read: %2. The file stays as it is: %3</translation>
    </message>
    <message>
        <source>No se pueden guardar cambios en la carpeta %1: %2. Se usan los usuarios que tiene, pero lo que cambie en esta sesión se perderá al salir.</source>
        <translation>Changes cannot be saved in the folder %1: %2. The users it holds are used, but what changes in this session will be lost at exit.</translation>
    </message>
    <message>
        <source>se usa sólo el usuario &quot;General&quot;, y los cambios en los usuarios no se guardarán hasta que el programa pueda leerlo.</source>
        <translation>only the user &quot;General&quot; is used, and changes to the users will not be saved until the program can read it.</translation>
    </message>
    <message>
        <source>se elige el usuario usado por última vez según los usuarios leídos, y el usuario elegido al salir no se guardará hasta que el programa pueda leerlo.</source>
        <translation>the user chosen is the one used last among those read, and the user chosen at exit will not be saved until the program can read it.</translation>
    </message>
    <message>
        <source>El archivo %1 tiene %2 usuarios; sólo se cargan los primeros %3. No se pudo guardar una copia del archivo original en %4 (%5), así que el archivo queda como está y los cambios en los usuarios no se guardarán.</source>
        <translation>The file %1 holds %2 users; only the first %3 are loaded. A copy of the original file could not be saved in %4 (%5), so the file stays as it is and changes to the users will not be saved.</translation>
    </message>
</context>
<context>
    <name>Cajas</name>
    <message>
        <source>Error</source>
        <translation>Error</translation>
    </message>
    <message>
        <source>Aceptar</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>&amp;Sí</source>
        <translation>&amp;Yes</translation>
    </message>
    <message>
        <source>&amp;No</source>
        <translation>&amp;No</translation>
    </message>
</context>
<context>
    <name>CarpetaPrograma</name>
    <message>
        <source>No se puede crear la carpeta %1.</source>
        <translation>Cannot create the folder %1.</translation>
    </message>
    <message>
        <source>No se pueden copiar las imágenes a %1: %2.</source>
        <translation>Cannot copy the pictures to %1: %2.</translation>
    </message>
    <message>
        <source>No se encuentra la carpeta de imágenes &quot;%1&quot; del programa.</source>
        <translation>The program&apos;s picture folder &quot;%1&quot; cannot be found.</translation>
    </message>
</context>
<context>
    <name>EdicionSwitch</name>
    <message>
        <source>Los tiempos de aceptación y de repetición van de 0 a %1 ms.</source>
        <translation>The acceptance and repeat times go from 0 to %1 ms.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; no es el nombre de una tecla de X (por ejemplo F12, Pause o Scroll_Lock).</source>
        <translation>&quot;%1&quot; is not the name of an X key (for example F12, Pause or Scroll_Lock).</translation>
    </message>
    <message>
        <source>Escriba el nombre del dispositivo o su fabricante y producto USB como vvvv:pppp (cuatro cifras hexadecimales cada uno).</source>
        <translation>Type the device name, or its USB vendor and product as vvvv:pppp (four hex digits each).</translation>
    </message>
    <message>
        <source>&quot;%1&quot; no es el código de una tecla ni de un botón (por ejemplo KEY_SPACE, KEY_ENTER, BTN_LEFT, BTN_SOUTH o su número).</source>
        <translation>&quot;%1&quot; is not the code of a key or a button (for example KEY_SPACE, KEY_ENTER, BTN_LEFT, BTN_SOUTH or its number).</translation>
    </message>
    <message>
        <source>La tecla &quot;%1&quot; se usa para escribir: mientras el programa funcione, ningún teclado podrá escribirla. Si el switch es una interfaz que se presenta como teclado, elija mejor &quot;Dispositivo de entrada&quot;, que toma solo esa interfaz.

¿Desea usar la tecla &quot;%1&quot; de todos modos?</source>
        <translation>The key &quot;%1&quot; is used for typing: while the program runs, no keyboard will be able to type it. If the switch is an interface that presents itself as a keyboard, better choose &quot;Input device&quot;, which takes that interface alone.

Use the key &quot;%1&quot; anyway?</translation>
    </message>
    <message>
        <source>Esta es una sesión Wayland: el programa solo ve las teclas dirigidas a programas X, así que una tecla no servirá de switch. Elija &quot;Dispositivo de entrada&quot;.</source>
        <translation>This is a Wayland session: the program only sees keys meant for X programs, so a key will not work as the switch. Choose &quot;Input device&quot;.</translation>
    </message>
    <message>
        <source>La tecla se toma de todos los teclados: ningún otro programa la recibe mientras este funcione.</source>
        <translation>The key is taken from every keyboard: no other program receives it while this one runs.</translation>
    </message>
</context>
<context>
    <name>FuenteEvdev</name>
    <message>
        <source>El código &quot;%1&quot; no es el de una tecla ni un botón (por ejemplo KEY_SPACE, KEY_ENTER, BTN_LEFT, BTN_SOUTH o su número).</source>
        <translation>The code &quot;%1&quot; is not that of a key or a button (for example KEY_SPACE, KEY_ENTER, BTN_LEFT, BTN_SOUTH or its number).</translation>
    </message>
    <message>
        <source>Otro programa tiene tomado el dispositivo &quot;%1&quot; (%2): mientras lo tenga, el switch no llega a este programa. Cierre ese programa.</source>
        <translation>Another program holds the device &quot;%1&quot; (%2): while it does, the switch does not reach this program. Close that program.</translation>
    </message>
    <message>
        <source>No hay permiso para leer el dispositivo &quot;%1&quot; (%2, %3). Para darle permiso a quien use este escritorio, ejecute una vez como administrador:

sudo zvl-permitir-dispositivo %3

y vuelva a conectar el dispositivo.</source>
        <translation>There is no permission to read the device &quot;%1&quot; (%2, %3). To give the person using this desktop access to it, run once as administrator:

sudo zvl-permitir-dispositivo %3

and plug the device in again.</translation>
    </message>
</context>
<context>
    <name>FuentePerfil</name>
    <message>
        <source> Se usa el switch del puerto serie.</source>
        <translation> The serial port switch is used.</translation>
    </message>
</context>
<context>
    <name>FuenteTeclaX11</name>
    <message>
        <source>&quot;%1&quot; no es el nombre de una tecla de X (por ejemplo F12, Pause o Scroll_Lock).</source>
        <translation>&quot;%1&quot; is not the name of an X key (for example F12, Pause or Scroll_Lock).</translation>
    </message>
    <message>
        <source>No se puede abrir la pantalla X para tomar la tecla &quot;%1&quot;.</source>
        <translation>The X display cannot be opened to take the key &quot;%1&quot;.</translation>
    </message>
    <message>
        <source>El teclado no tiene la tecla &quot;%1&quot;.</source>
        <translation>The keyboard has no key &quot;%1&quot;.</translation>
    </message>
    <message>
        <source>Otro programa ya tiene tomada la tecla &quot;%1&quot;: el switch no funcionará con ella. Cierre ese programa o elija otra tecla.</source>
        <translation>Another program already holds the key &quot;%1&quot;: the switch will not work with it. Close that program or choose another key.</translation>
    </message>
</context>
<context>
    <name>GestionUsuarios</name>
    <message>
        <source>No se pueden agregar más de %1 usuarios !</source>
        <translation>No more than %1 users can be added!</translation>
    </message>
    <message>
        <source>Ese nombre de usuario ya existe!!!</source>
        <translation>That user name already exists!</translation>
    </message>
    <message>
        <source>El nombre &quot;%1&quot; no puede usarse: el nombre de un usuario es también el de su carpeta de imágenes y no puede tener /, \, : ni caracteres de control, ni ser . o ..</source>
        <translation>The name &quot;%1&quot; cannot be used: a user&apos;s name is also the name of their picture folder, and it cannot hold /, \, : or control characters, nor be . or ..</translation>
    </message>
    <message>
        <source>El nombre &quot;%1&quot; tiene caracteres que el archivo de usuarios no puede guardar.</source>
        <translation>The name &quot;%1&quot; has characters that the user file cannot store.</translation>
    </message>
    <message>
        <source>No se pudo crear la carpeta de imágenes %1: %2. El usuario usará las imágenes de &quot;General&quot;.</source>
        <translation>The picture folder %1 could not be created: %2. The user will use the pictures of &quot;General&quot;.</translation>
    </message>
    <message>
        <source>No se puede eliminar el usuario &apos;General&apos; !</source>
        <translation>The user &apos;General&apos; cannot be deleted!</translation>
    </message>
    <message>
        <source>No se puede eliminar el usuario actual !</source>
        <translation>The current user cannot be deleted!</translation>
    </message>
    <message>
        <source>No se puede borrar la carpeta %1: %2. El usuario no se eliminó.</source>
        <translation>Cannot delete the folder %1: %2. The user was not deleted.</translation>
    </message>
    <message>
        <source>Ya existe una carpeta llamada &quot;%1&quot; en %2: elija otro nombre o quite esa carpeta.</source>
        <translation>There is already a folder called &quot;%1&quot; in %2: choose another name or remove that folder.</translation>
    </message>
    <message>
        <source>¿Eliminar el usuario &apos;%1&apos; y su carpeta de imágenes?</source>
        <translation>Delete the user &apos;%1&apos; and their picture folder?</translation>
    </message>
</context>
<context>
    <name>IconoBandeja</name>
    <message>
        <source>ZVL</source>
        <translation>ZVL</translation>
    </message>
</context>
<context>
    <name>Idioma</name>
    <message>
        <source>es</source>
        <translation>en</translation>
    </message>
</context>
<context>
    <name>Programa</name>
    <message>
        <source>este programa se construyó sin este modo</source>
        <translation>this program was built without this mode</translation>
    </message>
    <message>
        <source>no se puede abrir la pantalla X &quot;%1&quot; o le falta la extensión XTest</source>
        <translation>cannot open the X display &quot;%1&quot;, or it lacks the XTest extension</translation>
    </message>
    <message>
        <source>Este programa se construyó sin el switch &quot;%1&quot;.</source>
        <translation>This program was built without the &quot;%1&quot; switch.</translation>
    </message>
    <message>
        <source>No se pudo cargar el módulo %1: %2</source>
        <translation>Could not load the module %1: %2</translation>
    </message>
    <message>
        <source>es de otra versión del programa</source>
        <translation>it belongs to another version of the program</translation>
    </message>
    <message>
        <source>Otra copia del programa ya usa la carpeta %1 y no respondió; esta se cierra.</source>
        <translation>Another copy of the program is already using the folder %1 and did not answer; this one closes.</translation>
    </message>
</context>
<context>
    <name>zvl::AvisoFaltaSonido</name>
    <message>
        <source>No se encontró el servidor de sonido del escritorio: el programa sigue funcionando, sin el tic.</source>
        <translation>The desktop&apos;s sound server was not found: the program goes on working, without the click.</translation>
    </message>
    <message>
        <source>No se encontró el servicio de voz del sistema: el programa sigue funcionando, sin la voz.</source>
        <translation>The system&apos;s speech service was not found: the program goes on working, without the voice.</translation>
    </message>
</context>
<context>
    <name>zvl::InstanciaUnica</name>
    <message>
        <source>No se puede usar la carpeta privada %1.</source>
        <translation>The private folder %1 cannot be used.</translation>
    </message>
    <message>
        <source>No se puede usar el cerrojo %1: %2.</source>
        <translation>The lock %1 cannot be used: %2.</translation>
    </message>
    <message>
        <source>No se puede escuchar en %1: %2.</source>
        <translation>Cannot listen on %1: %2.</translation>
    </message>
</context>
<context>
    <name>zvl::VentanaFlechas</name>
    <message>
        <source>No se puede cargar la imagen %1.</source>
        <translation>Cannot load the picture %1.</translation>
    </message>
    <message>
        <source>Menú</source>
        <translation>Menu</translation>
    </message>
    <message>
        <source>Panel de flechas</source>
        <translation>Arrow panel</translation>
    </message>
    <message>
        <source>La acción que se realiza al cerrar el pulsador</source>
        <translation>The action that closing the switch performs</translation>
    </message>
    <message>
        <source>Vuelve a la ventana principal</source>
        <translation>Goes back to the main window</translation>
    </message>
    <message>
        <source>Arrastre en curso</source>
        <translation>Drag in progress</translation>
    </message>
    <message>
        <source>No hay controles que elegir en esta ventana</source>
        <translation>There are no controls to choose in this window</translation>
    </message>
</context>
<context>
    <name>zvl::VentanaInicio</name>
    <message>
        <source>Aceptar</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>&amp;Continuar</source>
        <translation>&amp;Continue</translation>
    </message>
    <message>
        <source>.</source>
        <translation>.</translation>
    </message>
    <message>
        <source>Zevolante</source>
        <translation>Zevolante</translation>
    </message>
    <message>
        <source>Versión </source>
        <translation>Version </translation>
    </message>
    <message>
        <source>Proyecto ZVL</source>
        <translation>ZVL Project</translation>
    </message>
    <message>
        <source>Mouse con un solo pulsador</source>
        <translation>A mouse with a single switch</translation>
    </message>
    <message>
        <source>Si este programa le resulta útil puede enviar una contribución</source>
        <translation>If you find this program useful you may send a voluntary</translation>
    </message>
    <message>
        <source>voluntaria a la siguiente dirección postal:</source>
        <translation>contribution to the following postal address:</translation>
    </message>
    <message>
        <source>la de quien le entregó este programa.</source>
        <translation>that of whoever gave you this program.</translation>
    </message>
    <message>
        <source>De esta manera permitirá que continúe el desarrollo</source>
        <translation>In this way you will help the development</translation>
    </message>
    <message>
        <source>y perfeccionamiento de programas de este tipo.</source>
        <translation>and improvement of programs like this one go on.</translation>
    </message>
    <message>
        <source>ZVL 3.0: el mouse de todo el escritorio con un solo pulsador.</source>
        <translation>ZVL 3.0: the whole desktop&apos;s mouse with a single switch.</translation>
    </message>
</context>
<context>
    <name>zvl::VentanaOpciones</name>
    <message>
        <source>Tiempo de reacció&amp;n (ms):</source>
        <translation>&amp;Reaction time (ms):</translation>
    </message>
    <message>
        <source>Las líneas van a la velocidad de arriba sólo con 0.</source>
        <translation>The lines go at the speed above only with 0.</translation>
    </message>
    <message>
        <source>Atención!</source>
        <translation>Attention!</translation>
    </message>
    <message>
        <source>Por favor ingrese un valor entre 1 y 10 <byte value="xd"/>para el Paso del mouse</source>
        <translation>Please enter a value between 1 and 10 <byte value="xd"/>for the mouse Step</translation>
    </message>
    <message>
        <source>Por favor ingrese un valor entre 100 y 5000 para el Intervalo de barrido</source>
        <translation>Please enter a value between 100 and 5000 for the Scan interval</translation>
    </message>
    <message>
        <source>Por favor ingrese un valor entre 100 y 1000 para el Intervalo de parpadeo</source>
        <translation>Please enter a value between 100 and 1000 for the Blink interval</translation>
    </message>
    <message>
        <source>Opciones por defecto</source>
        <translation>Default options</translation>
    </message>
    <message>
        <source>¿Desea establecer todas las opciones con sus valores por defecto?</source>
        <translation>Do you want to set every option to its default value?</translation>
    </message>
    <message>
        <source>Opciones</source>
        <translation>Options</translation>
    </message>
    <message>
        <source> Conexión del switch </source>
        <translation> Switch connection </translation>
    </message>
    <message>
        <source>Puerto en el que se encuentra conectado el &amp;switch:</source>
        <translation>&amp;Port the switch is connected to:</translation>
    </message>
    <message>
        <source>Test del switch 1</source>
        <translation>Switch 1 test</translation>
    </message>
    <message>
        <source>Test del switch 2</source>
        <translation>Switch 2 test</translation>
    </message>
    <message>
        <source>Usar Switch &amp;1</source>
        <translation>Use switch &amp;1</translation>
    </message>
    <message>
        <source>Usar Switch &amp;2</source>
        <translation>Use switch &amp;2</translation>
    </message>
    <message>
        <source>Otro s&amp;witch…</source>
        <translation>Other s&amp;witch…</translation>
    </message>
    <message>
        <source> Eliminar usuarios </source>
        <translation> Delete users </translation>
    </message>
    <message>
        <source>Usuario:</source>
        <translation>User:</translation>
    </message>
    <message>
        <source>&amp;Eliminar</source>
        <translation>&amp;Delete</translation>
    </message>
    <message>
        <source> Velocidades </source>
        <translation> Speeds </translation>
    </message>
    <message>
        <source>&amp;Paso del mouse:</source>
        <translation>Mouse &amp;step:</translation>
    </message>
    <message>
        <source>Intervalo de &amp;barrido:</source>
        <translation>Scan &amp;interval:</translation>
    </message>
    <message>
        <source>Intervalo de pa&amp;rpadeo:</source>
        <translation>Bli&amp;nk interval:</translation>
    </message>
    <message>
        <source> &amp;Movimientos y clics </source>
        <translation> &amp;Moves and clicks </translation>
    </message>
    <message>
        <source>Izquierda</source>
        <translation>Left</translation>
    </message>
    <message>
        <source>Derecha</source>
        <translation>Right</translation>
    </message>
    <message>
        <source>Arriba</source>
        <translation>Up</translation>
    </message>
    <message>
        <source>Abajo</source>
        <translation>Down</translation>
    </message>
    <message>
        <source>Click</source>
        <translation>Click</translation>
    </message>
    <message>
        <source>Doble Click</source>
        <translation>Dbl. click</translation>
    </message>
    <message>
        <source>Arrastrar</source>
        <translation>Drag</translation>
    </message>
    <message>
        <source>B. Derecho</source>
        <translation>R. button</translation>
    </message>
    <message>
        <source> Posición </source>
        <translation> Position </translation>
    </message>
    <message>
        <source>Posición de la &amp;ventana:</source>
        <translation>Window posi&amp;tion:</translation>
    </message>
    <message>
        <source>Monitor a &amp;usar:</source>
        <translation>Displa&amp;y:</translation>
    </message>
    <message>
        <source>Las esquinas y el centro de la posición de la ventana son las de este monitor</source>
        <translation>The window position&apos;s corners and centre are this monitor&apos;s</translation>
    </message>
    <message>
        <source>Principal</source>
        <translation>Primary</translation>
    </message>
    <message>
        <source>Monitor %1</source>
        <translation>Monitor %1</translation>
    </message>
    <message>
        <source>Monitor %1 (no conectado)</source>
        <translation>Monitor %1 (not connected)</translation>
    </message>
    <message>
        <source>Arr - Izq</source>
        <translation>Top-L</translation>
    </message>
    <message>
        <source>Arr - Der</source>
        <translation>Top-R</translation>
    </message>
    <message>
        <source>Aba - Izq</source>
        <translation>Bot-L</translation>
    </message>
    <message>
        <source>Aba - Der</source>
        <translation>Bot-R</translation>
    </message>
    <message>
        <source>Centro</source>
        <translation>Centre</translation>
    </message>
    <message>
        <source>Libre</source>
        <translation>Free</translation>
    </message>
    <message>
        <source>Por &amp;Defecto</source>
        <translation>Defa&amp;ults</translation>
    </message>
    <message>
        <source>&amp;Cerrar</source>
        <translation>&amp;Close</translation>
    </message>
    <message>
        <source> Colocar el puntero </source>
        <translation> Place the pointer </translation>
    </message>
    <message>
        <source>Colocar el puntero con &amp;líneas</source>
        <translation>Place the pointer with &amp;lines</translation>
    </message>
    <message>
        <source>Pasada &amp;fina</source>
        <translation>&amp;Fine pass</translation>
    </message>
    <message>
        <source>Veloc&amp;idad de las líneas:</source>
        <translation>Line sp&amp;eed:</translation>
    </message>
    <message>
        <source>Movimiento &amp;acelerado</source>
        <translation>&amp;Accelerated moves</translation>
    </message>
    <message>
        <source>Opciones de &apos;%1&apos;</source>
        <translation>Options for &apos;%1&apos;</translation>
    </message>
    <message>
        <source>sin dispositivo</source>
        <translation>no device</translation>
    </message>
    <message>
        <source>abre %1</source>
        <translation>opens %1</translation>
    </message>
    <message>
        <source>no hay dispositivo</source>
        <translation>there is no device</translation>
    </message>
    <message>
        <source>Test del switch 1: no conectado</source>
        <translation>Switch 1 test: not connected</translation>
    </message>
    <message>
        <source>Test del switch</source>
        <translation>Switch test</translation>
    </message>
    <message>
        <source>Test del switch: no conectado</source>
        <translation>Switch test: not connected</translation>
    </message>
    <message>
        <source>Tecla: %1</source>
        <translation>Key: %1</translation>
    </message>
    <message>
        <source>Dispositivo: %1 (%2)</source>
        <translation>Device: %1 (%2)</translation>
    </message>
    <message>
        <source>No se pudo tomar: se usa el switch del puerto serie.</source>
        <translation>It could not be taken: the serial port switch is used.</translation>
    </message>
    <message>
        <source> Ver y oír </source>
        <translation> See and hear </translation>
    </message>
    <message>
        <source>S&amp;onido:</source>
        <translation>S&amp;ound:</translation>
    </message>
    <message>
        <source>Ninguno</source>
        <translation>None</translation>
    </message>
    <message>
        <source>Tic en cada paso</source>
        <translation>A click at each step</translation>
    </message>
    <message>
        <source>Voz que dice la acción</source>
        <translation>A voice saying the action</translation>
    </message>
    <message>
        <source>&amp;Tamaño del panel:</source>
        <translation>Panel si&amp;ze:</translation>
    </message>
    <message>
        <source>Lo que se oye en cada paso del barrido</source>
        <translation>What is heard at each step of the scan</translation>
    </message>
    <message>
        <source>El lado de las imágenes del panel, en píxeles</source>
        <translation>The side of the panel&apos;s pictures, in pixels</translation>
    </message>
    <message>
        <source>Ele&amp;gir controles</source>
        <translation>C&amp;hoose controls</translation>
    </message>
    <message>
        <source>El barrido ofrece los controles de la ventana activa.</source>
        <translation>The scan offers the controls of the active window.</translation>
    </message>
</context>
<context>
    <name>zvl::VentanaPrincipal</name>
    <message>
        <source>Atención!</source>
        <translation>Attention!</translation>
    </message>
    <message>
        <source>¿Desea salir del programa?</source>
        <translation>Do you want to quit the program?</translation>
    </message>
    <message>
        <source>Agregar nuevo usuario</source>
        <translation>Add a new user</translation>
    </message>
    <message>
        <source>Ingrese el nombre de un nuevo usuario</source>
        <translation>Enter the name of a new user</translation>
    </message>
    <message>
        <source>Aceptar</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancelar</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Usuario:</source>
        <translation>User:</translation>
    </message>
    <message>
        <source>A&amp;gregar</source>
        <translation>A&amp;dd</translation>
    </message>
    <message>
        <source>&amp;Aceptar</source>
        <translation>&amp;Start</translation>
    </message>
    <message>
        <source>&amp;Opciones</source>
        <translation>&amp;Options</translation>
    </message>
    <message>
        <source>&amp;Desactivar</source>
        <translation>&amp;Quit</translation>
    </message>
    <message>
        <source>A&amp;yuda</source>
        <translation>&amp;Help</translation>
    </message>
    <message>
        <source>El perfil con el que se barre</source>
        <translation>The profile to scan with</translation>
    </message>
    <message>
        <source>Comienza el barrido</source>
        <translation>Starts scanning</translation>
    </message>
    <message>
        <source>Cambia las opciones del usuario</source>
        <translation>Changes the user&apos;s options</translation>
    </message>
    <message>
        <source>Agrega un usuario nuevo</source>
        <translation>Adds a new user</translation>
    </message>
    <message>
        <source>Sale del programa</source>
        <translation>Quits the program</translation>
    </message>
    <message>
        <source>No se puede abrir la ayuda: no hay un navegador que la muestre. Puede abrir el archivo %1 con cualquier navegador.</source>
        <translation>The help cannot be opened: there is no browser to show it. You can open the file %1 with any browser.</translation>
    </message>
</context>
<context>
    <name>zvl::VentanaSwitch</name>
    <message>
        <source>Atención!</source>
        <translation>Attention!</translation>
    </message>
    <message>
        <source>Switch de &apos;%1&apos;</source>
        <translation>Switch of &apos;%1&apos;</translation>
    </message>
    <message>
        <source>No se oyó ningún switch.</source>
        <translation>No switch was heard.</translation>
    </message>
    <message>
        <source>Pulse el switch ahora (%1 s)</source>
        <translation>Press the switch now (%1 s)</translation>
    </message>
    <message>
        <source>Puerto serie (contacto en las líneas del módem)</source>
        <translation>Serial port (contact on the modem lines)</translation>
    </message>
    <message>
        <source>Tecla de los teclados</source>
        <translation>Key of the keyboards</translation>
    </message>
    <message>
        <source>Dispositivo de entrada (interfaz, mando o ratón)</source>
        <translation>Input device (interface, gamepad or mouse)</translation>
    </message>
    <message>
        <source>nombre, o vvvv:pppp</source>
        <translation>name, or vvvv:pppp</translation>
    </message>
    <message>
        <source>KEY_SPACE, BTN_SOUTH, BTN_LEFT…</source>
        <translation>KEY_SPACE, BTN_SOUTH, BTN_LEFT…</translation>
    </message>
    <message>
        <source>&amp;Pulse el switch ahora</source>
        <translation>&amp;Press the switch now</translation>
    </message>
    <message>
        <source>&amp;Aceptar</source>
        <translation>&amp;OK</translation>
    </message>
    <message>
        <source>Cancelar</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>&amp;Fuente:</source>
        <translation>&amp;Source:</translation>
    </message>
    <message>
        <source>&amp;Tecla:</source>
        <translation>&amp;Key:</translation>
    </message>
    <message>
        <source>D&amp;ispositivo:</source>
        <translation>&amp;Device:</translation>
    </message>
    <message>
        <source>&amp;Código:</source>
        <translation>&amp;Code:</translation>
    </message>
    <message>
        <source>Tiempo de ac&amp;eptación (ms):</source>
        <translation>Accep&amp;tance time (ms):</translation>
    </message>
    <message>
        <source>I&amp;gnorar repetición (ms):</source>
        <translation>I&amp;gnore repeat (ms):</translation>
    </message>
    <message>
        <source>Oída la tecla %1.</source>
        <translation>Heard the key %1.</translation>
    </message>
    <message>
        <source>Oído %1 de &quot;%2&quot;.</source>
        <translation>Heard %1 of &quot;%2&quot;.</translation>
    </message>
    <message>
        <source>no conectado</source>
        <translation>not connected</translation>
    </message>
    <message>
        <source>sin switch</source>
        <translation>no switch</translation>
    </message>
    <message>
        <source>pulsado</source>
        <translation>pressed</translation>
    </message>
    <message>
        <source>suelto</source>
        <translation>released</translation>
    </message>
    <message>
        <source>Switch en uso: %1</source>
        <translation>Switch in use: %1</translation>
    </message>
</context>
<context>
    <name>ErrorSistema</name>
    <message>
        <source>permiso denegado</source>
        <translation>permission denied</translation>
    </message>
    <message>
        <source>operación no permitida</source>
        <translation>operation not permitted</translation>
    </message>
    <message>
        <source>no existe el archivo o la carpeta</source>
        <translation>no such file or folder</translation>
    </message>
    <message>
        <source>no queda espacio en el dispositivo</source>
        <translation>no space left on the device</translation>
    </message>
    <message>
        <source>se superó la cuota de disco</source>
        <translation>disk quota exceeded</translation>
    </message>
    <message>
        <source>el sistema de archivos es de sólo lectura</source>
        <translation>the file system is read-only</translation>
    </message>
    <message>
        <source>el archivo ya existe</source>
        <translation>the file already exists</translation>
    </message>
    <message>
        <source>error de entrada o salida</source>
        <translation>input/output error</translation>
    </message>
    <message>
        <source>es una carpeta</source>
        <translation>it is a folder</translation>
    </message>
    <message>
        <source>una parte de la ruta no es una carpeta</source>
        <translation>a part of the path is not a folder</translation>
    </message>
    <message>
        <source>demasiados enlaces simbólicos</source>
        <translation>too many symbolic links</translation>
    </message>
    <message>
        <source>el nombre es demasiado largo</source>
        <translation>the name is too long</translation>
    </message>
    <message>
        <source>el recurso está ocupado</source>
        <translation>the resource is busy</translation>
    </message>
    <message>
        <source>el archivo está ocupado</source>
        <translation>the file is busy</translation>
    </message>
    <message>
        <source>hay demasiados archivos abiertos</source>
        <translation>too many open files</translation>
    </message>
    <message>
        <source>hay demasiados archivos abiertos en el sistema</source>
        <translation>too many open files in the system</translation>
    </message>
    <message>
        <source>no hay memoria suficiente</source>
        <translation>not enough memory</translation>
    </message>
    <message>
        <source>el archivo es demasiado grande</source>
        <translation>the file is too large</translation>
    </message>
    <message>
        <source>la carpeta no está vacía</source>
        <translation>the folder is not empty</translation>
    </message>
    <message>
        <source>la ruta está en otro sistema de archivos</source>
        <translation>the path is on another file system</translation>
    </message>
    <message>
        <source>argumento no válido</source>
        <translation>invalid argument</translation>
    </message>
    <message>
        <source>no existe el dispositivo</source>
        <translation>no such device</translation>
    </message>
    <message>
        <source>la ruta de red ya no es válida</source>
        <translation>the network path is no longer valid</translation>
    </message>
    <message>
        <source>error del sistema %1 (%2)</source>
        <translation>system error %1 (%2)</translation>
    </message>
</context>
</TS>
