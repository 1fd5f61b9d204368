<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="it" sourcelanguage="en">
<context>
    <name>Calendar</name>
    <message>
        <source>Today, already the date</source>
        <translation>Oggi, è già la data</translation>
    </message>
    <message>
        <source>%1 %2 selected</source>
        <comment>day of the month, the page</comment>
        <translation>%1 %2 selezionato</translation>
    </message>
    <message>
        <source>Select a date</source>
        <translation>Selezionare una data</translation>
    </message>
    <message>
        <source>Year specified is less than supported</source>
        <translation>L&apos;anno indicato precede l&apos;intervallo supportato</translation>
    </message>
    <message>
        <source>Year specified is more than supported</source>
        <translation>L&apos;anno indicato supera l&apos;intervallo supportato</translation>
    </message>
    <message>
        <source>Date set to %1 %2 %3</source>
        <comment>day of the month, month name, year</comment>
        <translation>Data impostata: %1 %2 %3</translation>
    </message>
    <message>
        <source>%1 %2</source>
        <comment>the page: month name, year</comment>
        <translation>%1 %2</translation>
    </message>
    <message>
        <source>%1 %2 %3</source>
        <comment>a day: weekday, day of the month, the page</comment>
        <translation>%1 %2 %3</translation>
    </message>
    <message>
        <source>%1, today</source>
        <comment>a day</comment>
        <translation>%1, oggi</translation>
    </message>
    <message>
        <source>%1, selected</source>
        <comment>a day</comment>
        <translation>%1, selezionato</translation>
    </message>
</context>
<context>
    <name>Clock</name>
    <message>
        <source>Clock stopped; set the time or press Escape</source>
        <translation>Orologio fermo; impostare l&apos;ora o premere Esc</translation>
    </message>
    <message>
        <source>Clock running again, %1</source>
        <translation>Orologio di nuovo in funzione, %1</translation>
    </message>
    <message>
        <source>Time set to %1, clock running again</source>
        <translation>Ora impostata: %1, orologio di nuovo in funzione</translation>
    </message>
    <message>
        <source>Time set to %1</source>
        <translation>Ora impostata: %1</translation>
    </message>
    <message>
        <source>Clock running again</source>
        <translation>Orologio di nuovo in funzione</translation>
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
Apre la finestra di Daywheel: un calendario mensile e un orologio analogico con
cui impostare la data e l&apos;ora del sistema. Non ha opzioni proprie; valgono
quelle di Qt, come -platform xcb o -platform wayland, -display DISPLAY e
-reverse.

  --help     mostra questo aiuto ed esce
  --version  mostra la versione ed esce
</translation>
    </message>
    <message>
        <source>daywheel: write error: %1</source>
        <translation>daywheel: errore di scrittura: %1</translation>
    </message>
    <message>
        <source>unknown option &apos;%1&apos;</source>
        <translation>opzione sconosciuta «%1»</translation>
    </message>
    <message>
        <source>unexpected argument &apos;%1&apos;</source>
        <translation>argomento inatteso «%1»</translation>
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
        <translation>la sincronizzazione automatica dell&apos;orario è attiva. Disattivarla nelle impostazioni di data e ora del sistema per impostare l&apos;orologio a mano.</translation>
    </message>
    <message>
        <source>you are not authorised to change it.</source>
        <translation>non si dispone dell&apos;autorizzazione per modificarlo.</translation>
    </message>
    <message>
        <source>the authorisation was cancelled.</source>
        <translation>l&apos;autenticazione è stata annullata.</translation>
    </message>
    <message>
        <source>the system&apos;s time service did not answer in time.</source>
        <translation>il servizio orario del sistema non ha risposto in tempo.</translation>
    </message>
    <message>
        <source>the system does not accept this date and time.</source>
        <translation>il sistema non accetta questa data e ora.</translation>
    </message>
    <message>
        <source>The system clock was not changed: %1</source>
        <translation>L&apos;orologio di sistema non è stato modificato: %1</translation>
    </message>
    <message>
        <source>Automatic time synchronisation was turned off, but the system clock was not changed: %1</source>
        <translation>La sincronizzazione automatica dell&apos;orario è stata disattivata, ma l&apos;orologio di sistema non è stato modificato: %1</translation>
    </message>
    <message>
        <source>the system&apos;s time service answered %1.</source>
        <translation>il servizio orario del sistema ha risposto %1.</translation>
    </message>
    <message>
        <source>the system&apos;s time service answered %1 (%2).</source>
        <translation>il servizio orario del sistema ha risposto %1 (%2).</translation>
    </message>
    <message>
        <source>The system clock was not changed.</source>
        <translation>L&apos;orologio di sistema non è stato modificato.</translation>
    </message>
    <message>
        <source>The system clock was set as asked.</source>
        <translation>L&apos;orologio di sistema è stato impostato come richiesto.</translation>
    </message>
    <message>
        <source>the system&apos;s time service stopped before it answered.</source>
        <translation>il servizio orario del sistema si è arrestato prima di rispondere.</translation>
    </message>
    <message>
        <source>the request for authorisation had no answer in time.</source>
        <translation>la richiesta di autenticazione non ha ricevuto risposta in tempo.</translation>
    </message>
    <message>
        <source>the system did not finish turning it off in time. Try setting the clock again.</source>
        <translation>il sistema non ha finito di disattivarla in tempo. Riprovare a impostare l&apos;orologio.</translation>
    </message>
    <message>
        <source>the system did not turn automatic time synchronisation off in time, and it is still on.</source>
        <translation>il sistema non ha disattivato in tempo la sincronizzazione automatica dell&apos;orario, che è ancora attiva.</translation>
    </message>
    <message>
        <source>The system clock was not changed, and whether automatic time synchronisation is still on could not be read: %1</source>
        <translation>L&apos;orologio di sistema non è stato modificato e non è stato possibile leggere se la sincronizzazione automatica dell&apos;orario è ancora attiva: %1</translation>
    </message>
    <message>
        <source>the connection to the system&apos;s time service was lost before it answered.</source>
        <translation>la connessione al servizio orario del sistema si è interrotta prima della risposta.</translation>
    </message>
    <message>
        <source>The connection to the system&apos;s time service was lost before it answered, but the system clock shows the date and time that were asked for.</source>
        <translation>La connessione al servizio orario del sistema si è interrotta prima della risposta, ma l&apos;orologio di sistema mostra la data e l&apos;ora richieste.</translation>
    </message>
    <message>
        <source>you are not permitted to change it.</source>
        <translation>non è consentito modificarlo.</translation>
    </message>
    <message>
        <source>%1.</source>
        <comment>the system&apos;s own words for a refusal</comment>
        <translation>%1.</translation>
    </message>
    <message>
        <source>Automatic time synchronisation is on, so the system keeps its own time and does not take one set by hand.

Turn it off and set the clock?</source>
        <translation>La sincronizzazione automatica dell&apos;orario è attiva, quindi il sistema mantiene il proprio orario e non accetta un orario impostato a mano.

Disattivarla e impostare l&apos;orologio?</translation>
    </message>
    <message>
        <source>The clock is set, and automatic time synchronisation is now off.

To turn it on again, use the system&apos;s date and time settings, or run: timedatectl set-ntp true</source>
        <translation>L&apos;orologio è impostato e la sincronizzazione automatica dell&apos;orario ora è disattivata.

Per riattivarla, usare le impostazioni di data e ora del sistema oppure eseguire: timedatectl set-ntp true</translation>
    </message>
    <message>
        <source>this time of day does not exist on that day, because the clocks go forward.</source>
        <translation>quest&apos;ora non esiste in quel giorno, perché gli orologi vengono portati avanti.</translation>
    </message>
    <message>
        <source>this day does not exist in the system&apos;s time zone.</source>
        <translation>questo giorno non esiste nel fuso orario del sistema.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is not a time of day.</source>
        <translation>«%1» non è un orario.</translation>
    </message>
    <message>
        <source>Turn off and set</source>
        <translation>Disattiva e imposta</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annulla</translation>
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
        <translation>OROLOGIO</translation>
    </message>
    <message>
        <source>Today </source>
        <translation>Oggi </translation>
    </message>
    <message>
        <source>Set as current date</source>
        <translation>Imposta come data</translation>
    </message>
    <message>
        <source>Set the time</source>
        <translation>Imposta l&apos;ora</translation>
    </message>
    <message>
        <source>Weekdays</source>
        <translation>Giorni della settimana</translation>
    </message>
    <message>
        <source>Month</source>
        <translation>Mese</translation>
    </message>
    <message>
        <source>Year</source>
        <translation>Anno</translation>
    </message>
    <message>
        <source>Previous year</source>
        <translation>Anno precedente</translation>
    </message>
    <message>
        <source>Next year</source>
        <translation>Anno successivo</translation>
    </message>
    <message>
        <source>Previous month</source>
        <translation>Mese precedente</translation>
    </message>
    <message>
        <source>Next month</source>
        <translation>Mese successivo</translation>
    </message>
    <message>
        <source>Clock face</source>
        <translation>Quadrante</translation>
    </message>
    <message>
        <source>Hour</source>
        <translation>Ora</translation>
    </message>
    <message>
        <source>Minute</source>
        <translation>Minuto</translation>
    </message>
    <message>
        <source>Second</source>
        <translation>Secondo</translation>
    </message>
    <message>
        <source>AM or PM</source>
        <translation>AM o PM</translation>
    </message>
</context>
</TS>
