<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="es">
<context>
    <name>Calendar</name>
    <message>
        <source>Today, already the date</source>
        <translation>Hoy, ya es la fecha</translation>
    </message>
    <message>
        <source>%1 %2 selected</source>
        <comment>day of the month, the page</comment>
        <translation>%1 de %2 seleccionado</translation>
    </message>
    <message>
        <source>Select a date</source>
        <translation>Seleccione una fecha</translation>
    </message>
    <message>
        <source>Year specified is less than supported</source>
        <translation>El año indicado es anterior a los admitidos</translation>
    </message>
    <message>
        <source>Year specified is more than supported</source>
        <translation>El año indicado es posterior a los admitidos</translation>
    </message>
    <message>
        <source>Date set to %1 %2 %3</source>
        <comment>day of the month, month name, year</comment>
        <translation>Fecha establecida el %1 de %2 de %3</translation>
    </message>
    <message>
        <source>%1 %2</source>
        <comment>the page: month name, year</comment>
        <translation>%1 de %2</translation>
    </message>
    <message>
        <source>%1 %2 %3</source>
        <comment>a day: weekday, day of the month, the page</comment>
        <translation>%1 %2 de %3</translation>
    </message>
    <message>
        <source>%1, today</source>
        <comment>a day</comment>
        <translation>%1, hoy</translation>
    </message>
    <message>
        <source>%1, selected</source>
        <comment>a day</comment>
        <translation>%1, seleccionado</translation>
    </message>
</context>
<context>
    <name>Clock</name>
    <message>
        <source>Clock stopped; set the time or press Escape</source>
        <translation>Reloj detenido; establezca la hora o pulse Escape</translation>
    </message>
    <message>
        <source>Clock running again, %1</source>
        <translation>El reloj vuelve a funcionar, %1</translation>
    </message>
    <message>
        <source>Time set to %1, clock running again</source>
        <translation>Hora establecida a las %1, el reloj vuelve a funcionar</translation>
    </message>
    <message>
        <source>Time set to %1</source>
        <translation>Hora establecida a las %1</translation>
    </message>
    <message>
        <source>Clock running again</source>
        <translation>El reloj vuelve a funcionar</translation>
    </message>
</context>
<context>
    <name>CommandLine</name>
    <message>
        <source>Usage: daywheel [--help | --version]
Opens Daywheel&apos;s window: a month calendar and an analog clock that can set the
system date and time. It takes no options of its own; Qt&apos;s own apply, such as
-platform xcb or -platform wayland, -display DISPLAY and -reverse.

  --help     show this help and exit
  --version  show the version and exit
</source>
        <translation>Uso: daywheel [--help | --version]
Abre la ventana de Daywheel: un calendario mensual y un reloj analógico que puede
establecer la fecha y la hora del sistema. No tiene opciones propias; se aplican
las de Qt, como -platform xcb o -platform wayland, -display DISPLAY y -reverse.

  --help     mostrar esta ayuda y salir
  --version  mostrar la versión y salir
</translation>
    </message>
    <message>
        <source>daywheel: write error: %1</source>
        <translation>daywheel: error de escritura: %1</translation>
    </message>
    <message>
        <source>unknown option &apos;%1&apos;</source>
        <translation>opción desconocida «%1»</translation>
    </message>
    <message>
        <source>unexpected argument &apos;%1&apos;</source>
        <translation>argumento inesperado «%1»</translation>
    </message>
</context>
<context>
    <name>QGuiApplication</name>
    <message>
        <source>QT_LAYOUT_DIRECTION</source>
        <extracomment>&quot;RTL&quot; in a language written right to left, &quot;LTR&quot; in any other.</extracomment>
        <translation>LTR</translation>
    </message>
</context>
<context>
    <name>Setting</name>
    <message>
        <source>automatic time synchronisation is on. Turn it off in the system&apos;s date and time settings to set the clock by hand.</source>
        <translation>la sincronización automática de la hora está activada. Desactívela en la configuración de fecha y hora del sistema para poner el reloj en hora a mano.</translation>
    </message>
    <message>
        <source>you are not authorised to change it.</source>
        <translation>no tiene autorización para cambiarlo.</translation>
    </message>
    <message>
        <source>the authorisation was cancelled.</source>
        <translation>se canceló la autorización.</translation>
    </message>
    <message>
        <source>the system&apos;s time service did not answer in time.</source>
        <translation>el servicio de hora del sistema no respondió a tiempo.</translation>
    </message>
    <message>
        <source>the system does not accept this date and time.</source>
        <translation>el sistema no acepta esta fecha y hora.</translation>
    </message>
    <message>
        <source>The system clock was not changed: %1</source>
        <translation>No se cambió el reloj del sistema: %1</translation>
    </message>
    <message>
        <source>Automatic time synchronisation was turned off, but the system clock was not changed: %1</source>
        <translation>Se desactivó la sincronización automática de la hora, pero no se cambió el reloj del sistema: %1</translation>
    </message>
    <message>
        <source>the system&apos;s time service answered %1.</source>
        <translation>el servicio de hora del sistema respondió %1.</translation>
    </message>
    <message>
        <source>the system&apos;s time service answered %1 (%2).</source>
        <translation>el servicio de hora del sistema respondió %1 (%2).</translation>
    </message>
    <message>
        <source>The system clock was not changed.</source>
        <translation>No se cambió el reloj del sistema.</translation>
    </message>
    <message>
        <source>The system clock was set as asked.</source>
        <translation>El reloj del sistema se puso en hora como se pidió.</translation>
    </message>
    <message>
        <source>the system&apos;s time service stopped before it answered.</source>
        <translation>el servicio de hora del sistema se detuvo antes de responder.</translation>
    </message>
    <message>
        <source>the request for authorisation had no answer in time.</source>
        <translation>la solicitud de autorización no obtuvo respuesta a tiempo.</translation>
    </message>
    <message>
        <source>the system did not finish turning it off in time. Try setting the clock again.</source>
        <translation>el sistema no terminó de desactivarla a tiempo. Intente poner el reloj en hora de nuevo.</translation>
    </message>
    <message>
        <source>the system did not turn automatic time synchronisation off in time, and it is still on.</source>
        <translation>el sistema no desactivó a tiempo la sincronización automática de la hora, que sigue activada.</translation>
    </message>
    <message>
        <source>The system clock was not changed, and whether automatic time synchronisation is still on could not be read: %1</source>
        <translation>No se cambió el reloj del sistema, y no se pudo saber si la sincronización automática de la hora sigue activada: %1</translation>
    </message>
    <message>
        <source>the connection to the system&apos;s time service was lost before it answered.</source>
        <translation>se perdió la conexión con el servicio de hora del sistema antes de que respondiera.</translation>
    </message>
    <message>
        <source>The connection to the system&apos;s time service was lost before it answered, but the system clock shows the date and time that were asked for.</source>
        <translation>Se perdió la conexión con el servicio de hora del sistema antes de que respondiera, pero el reloj del sistema muestra la fecha y la hora pedidas.</translation>
    </message>
    <message>
        <source>you are not permitted to change it.</source>
        <translation>no tiene permiso para cambiarlo.</translation>
    </message>
    <message>
        <source>%1.</source>
        <comment>the system&apos;s own words for a refusal</comment>
        <translation>%1.</translation>
    </message>
    <message>
        <source>Automatic time synchronisation is on, so the system keeps its own time and does not take one set by hand.

Turn it off and set the clock?</source>
        <translation>La sincronización automática de la hora está activada: el sistema mantiene su propia hora y no acepta una puesta a mano.

¿Desactivarla y poner el reloj en hora?</translation>
    </message>
    <message>
        <source>The clock is set, and automatic time synchronisation is now off.

To turn it on again, use the system&apos;s date and time settings, or run: timedatectl set-ntp true</source>
        <translation>El reloj está en hora, y la sincronización automática de la hora está ahora desactivada.

Para activarla de nuevo, use la configuración de fecha y hora del sistema, o ejecute: timedatectl set-ntp true</translation>
    </message>
    <message>
        <source>this time of day does not exist on that day, because the clocks go forward.</source>
        <translation>esta hora no existe ese día, porque los relojes se adelantan.</translation>
    </message>
    <message>
        <source>this day does not exist in the system&apos;s time zone.</source>
        <translation>este día no existe en la zona horaria del sistema.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is not a time of day.</source>
        <translation>«%1» no es una hora.</translation>
    </message>
    <message>
        <source>Turn off and set</source>
        <translation>Desactivar y poner en hora</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancelar</translation>
    </message>
</context>
<context>
    <name>Window</name>
    <message>
        <source>CLOCK</source>
        <translation>RELOJ</translation>
    </message>
    <message>
        <source>Today </source>
        <translation>Hoy </translation>
    </message>
    <message>
        <source>Set as current date</source>
        <translation>Establecer como fecha</translation>
    </message>
    <message>
        <source>Set the time</source>
        <translation>Establecer la hora</translation>
    </message>
    <message>
        <source>Weekdays</source>
        <translation>Días de la semana</translation>
    </message>
    <message>
        <source>Month</source>
        <translation>Mes</translation>
    </message>
    <message>
        <source>Year</source>
        <translation>Año</translation>
    </message>
    <message>
        <source>Previous year</source>
        <translation>Año anterior</translation>
    </message>
    <message>
        <source>Next year</source>
        <translation>Año siguiente</translation>
    </message>
    <message>
        <source>Previous month</source>
        <translation>Mes anterior</translation>
    </message>
    <message>
        <source>Next month</source>
        <translation>Mes siguiente</translation>
    </message>
    <message>
        <source>Clock face</source>
        <translation>Esfera del reloj</translation>
    </message>
    <message>
        <source>Hour</source>
        <translation>Hora</translation>
    </message>
    <message>
        <source>Minute</source>
        <translation>Minuto</translation>
    </message>
    <message>
        <source>Second</source>
        <translation>Segundo</translation>
    </message>
    <message>
        <source>AM or PM</source>
        <translation>a. m. o p. m.</translation>
    </message>
    <message>
        <source>%1%2, %3</source>
        <extracomment>Read out once at start: the today line (&quot;Today &quot; and its date), then the time text.</extracomment>
        <translation>%1%2, %3</translation>
    </message>
</context>
</TS>
