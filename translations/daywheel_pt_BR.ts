<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="pt_BR" sourcelanguage="en">
<context>
    <name>Calendar</name>
    <message>
        <source>Today, already the date</source>
        <translation>Hoje, já é a data</translation>
    </message>
    <message>
        <source>%1 %2 selected</source>
        <comment>day of the month, the page</comment>
        <translation>%1 de %2 selecionado</translation>
    </message>
    <message>
        <source>Select a date</source>
        <translation>Selecione uma data</translation>
    </message>
    <message>
        <source>Year specified is less than supported</source>
        <translation>O ano informado é anterior ao intervalo suportado</translation>
    </message>
    <message>
        <source>Year specified is more than supported</source>
        <translation>O ano informado é posterior ao intervalo suportado</translation>
    </message>
    <message>
        <source>Date set to %1 %2 %3</source>
        <comment>day of the month, month name, year</comment>
        <translation>Data definida para %1 de %2 de %3</translation>
    </message>
    <message>
        <source>%1 %2</source>
        <comment>the page: month name, year</comment>
        <translation>%1 de %2</translation>
    </message>
    <message>
        <source>%1 %2 %3</source>
        <comment>a day: weekday, day of the month, the page</comment>
        <translation>%1, %2 de %3</translation>
    </message>
    <message>
        <source>%1, today</source>
        <comment>a day</comment>
        <translation>%1, hoje</translation>
    </message>
    <message>
        <source>%1, selected</source>
        <comment>a day</comment>
        <translation>%1, selecionado</translation>
    </message>
</context>
<context>
    <name>Clock</name>
    <message>
        <source>Clock stopped; set the time or press Escape</source>
        <translation>Relógio parado; defina a hora ou pressione Esc</translation>
    </message>
    <message>
        <source>Clock running again, %1</source>
        <translation>Relógio funcionando novamente, %1</translation>
    </message>
    <message>
        <source>Time set to %1, clock running again</source>
        <translation>Hora definida para %1, relógio funcionando novamente</translation>
    </message>
    <message>
        <source>Time set to %1</source>
        <translation>Hora definida para %1</translation>
    </message>
    <message>
        <source>Clock running again</source>
        <translation>Relógio funcionando novamente</translation>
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
Abre a janela do Daywheel: um calendário mensal e um relógio analógico que pode
definir a data e a hora do sistema. Não tem opções próprias; valem as do Qt,
como -platform xcb ou -platform wayland, -display DISPLAY e -reverse.

  --help     mostra esta ajuda e sai
  --version  mostra a versão e sai
</translation>
    </message>
    <message>
        <source>daywheel: write error: %1</source>
        <translation>daywheel: erro de escrita: %1</translation>
    </message>
    <message>
        <source>unknown option &apos;%1&apos;</source>
        <translation>opção desconhecida “%1”</translation>
    </message>
    <message>
        <source>unexpected argument &apos;%1&apos;</source>
        <translation>argumento inesperado “%1”</translation>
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
        <translation>a sincronização automática do horário está ligada. Desligue-a nas configurações de data e hora do sistema para acertar o relógio manualmente.</translation>
    </message>
    <message>
        <source>you are not authorised to change it.</source>
        <translation>você não tem autorização para alterá-lo.</translation>
    </message>
    <message>
        <source>the authorisation was cancelled.</source>
        <translation>a autenticação foi cancelada.</translation>
    </message>
    <message>
        <source>the system&apos;s time service did not answer in time.</source>
        <translation>o serviço de horário do sistema não respondeu a tempo.</translation>
    </message>
    <message>
        <source>the system does not accept this date and time.</source>
        <translation>o sistema não aceita esta data e hora.</translation>
    </message>
    <message>
        <source>The system clock was not changed: %1</source>
        <translation>O relógio do sistema não foi alterado: %1</translation>
    </message>
    <message>
        <source>Automatic time synchronisation was turned off, but the system clock was not changed: %1</source>
        <translation>A sincronização automática do horário foi desligada, mas o relógio do sistema não foi alterado: %1</translation>
    </message>
    <message>
        <source>the system&apos;s time service answered %1.</source>
        <translation>o serviço de horário do sistema respondeu %1.</translation>
    </message>
    <message>
        <source>the system&apos;s time service answered %1 (%2).</source>
        <translation>o serviço de horário do sistema respondeu %1 (%2).</translation>
    </message>
    <message>
        <source>The system clock was not changed.</source>
        <translation>O relógio do sistema não foi alterado.</translation>
    </message>
    <message>
        <source>The system clock was set as asked.</source>
        <translation>O relógio do sistema foi acertado conforme solicitado.</translation>
    </message>
    <message>
        <source>the system&apos;s time service stopped before it answered.</source>
        <translation>o serviço de horário do sistema parou antes de responder.</translation>
    </message>
    <message>
        <source>the request for authorisation had no answer in time.</source>
        <translation>o pedido de autenticação não teve resposta a tempo.</translation>
    </message>
    <message>
        <source>the system did not finish turning it off in time. Try setting the clock again.</source>
        <translation>o sistema não terminou de desligá-la a tempo. Tente acertar o relógio novamente.</translation>
    </message>
    <message>
        <source>the system did not turn automatic time synchronisation off in time, and it is still on.</source>
        <translation>o sistema não desligou a sincronização automática do horário a tempo, e ela continua ligada.</translation>
    </message>
    <message>
        <source>The system clock was not changed, and whether automatic time synchronisation is still on could not be read: %1</source>
        <translation>O relógio do sistema não foi alterado, e não foi possível ler se a sincronização automática do horário continua ligada: %1</translation>
    </message>
    <message>
        <source>the connection to the system&apos;s time service was lost before it answered.</source>
        <translation>a conexão com o serviço de horário do sistema foi perdida antes da resposta.</translation>
    </message>
    <message>
        <source>The connection to the system&apos;s time service was lost before it answered, but the system clock shows the date and time that were asked for.</source>
        <translation>A conexão com o serviço de horário do sistema foi perdida antes da resposta, mas o relógio do sistema mostra a data e a hora solicitadas.</translation>
    </message>
    <message>
        <source>you are not permitted to change it.</source>
        <translation>você não tem permissão para alterá-lo.</translation>
    </message>
    <message>
        <source>%1.</source>
        <comment>the system&apos;s own words for a refusal</comment>
        <translation>%1.</translation>
    </message>
    <message>
        <source>Automatic time synchronisation is on, so the system keeps its own time and does not take one set by hand.

Turn it off and set the clock?</source>
        <translation>A sincronização automática do horário está ligada, então o sistema mantém seu próprio horário e não aceita um definido manualmente.

Desligá-la e acertar o relógio?</translation>
    </message>
    <message>
        <source>The clock is set, and automatic time synchronisation is now off.

To turn it on again, use the system&apos;s date and time settings, or run: timedatectl set-ntp true</source>
        <translation>O relógio está acertado, e a sincronização automática do horário agora está desligada.

Para ligá-la novamente, use as configurações de data e hora do sistema, ou execute: timedatectl set-ntp true</translation>
    </message>
    <message>
        <source>this time of day does not exist on that day, because the clocks go forward.</source>
        <translation>este horário não existe nesse dia, porque os relógios são adiantados.</translation>
    </message>
    <message>
        <source>this day does not exist in the system&apos;s time zone.</source>
        <translation>este dia não existe no fuso horário do sistema.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is not a time of day.</source>
        <translation>“%1” não é um horário.</translation>
    </message>
    <message>
        <source>Turn off and set</source>
        <translation>Desligar e acertar</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancelar</translation>
    </message>
</context>
<context>
    <name>Window</name>
    <message>
        <source>%1%2, %3</source>
        <extracomment>Read out once at start: the today line (&quot;Today &quot; and its date), then the time text.</extracomment>
        <translation>%1%2, %3</translation>
    </message>
    <message>
        <source>CLOCK</source>
        <translation>RELÓGIO</translation>
    </message>
    <message>
        <source>Today </source>
        <translation>Hoje </translation>
    </message>
    <message>
        <source>Set as current date</source>
        <translation>Definir como data atual</translation>
    </message>
    <message>
        <source>Set the time</source>
        <translation>Definir a hora</translation>
    </message>
    <message>
        <source>Weekdays</source>
        <translation>Dias da semana</translation>
    </message>
    <message>
        <source>Month</source>
        <translation>Mês</translation>
    </message>
    <message>
        <source>Year</source>
        <translation>Ano</translation>
    </message>
    <message>
        <source>Previous year</source>
        <translation>Ano anterior</translation>
    </message>
    <message>
        <source>Next year</source>
        <translation>Próximo ano</translation>
    </message>
    <message>
        <source>Previous month</source>
        <translation>Mês anterior</translation>
    </message>
    <message>
        <source>Next month</source>
        <translation>Próximo mês</translation>
    </message>
    <message>
        <source>Clock face</source>
        <translation>Mostrador</translation>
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
        <translation>AM ou PM</translation>
    </message>
</context>
</TS>
