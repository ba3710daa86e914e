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
</context>
</TS>
