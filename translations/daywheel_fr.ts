<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr" sourcelanguage="en">
<context>
    <name>Calendar</name>
    <message>
        <source>Today, already the date</source>
        <translation>Aujourd’hui, c’est déjà la date</translation>
    </message>
    <message>
        <source>%1 %2 selected</source>
        <comment>day of the month, the page</comment>
        <translation>%1 %2 sélectionné</translation>
    </message>
    <message>
        <source>Select a date</source>
        <translation>Sélectionnez une date</translation>
    </message>
    <message>
        <source>Year specified is less than supported</source>
        <translation>L’année indiquée est antérieure aux années prises en charge</translation>
    </message>
    <message>
        <source>Year specified is more than supported</source>
        <translation>L’année indiquée est postérieure aux années prises en charge</translation>
    </message>
    <message>
        <source>Date set to %1 %2 %3</source>
        <comment>day of the month, month name, year</comment>
        <translation>Date définie au %1 %2 %3</translation>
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
        <translation>%1, aujourd’hui</translation>
    </message>
    <message>
        <source>%1, selected</source>
        <comment>a day</comment>
        <translation>%1, sélectionné</translation>
    </message>
</context>
<context>
    <name>Clock</name>
    <message>
        <source>Clock stopped; set the time or press Escape</source>
        <translation>Horloge arrêtée&#xa0;; définissez l’heure ou appuyez sur Échap</translation>
    </message>
    <message>
        <source>Clock running again, %1</source>
        <translation>L’horloge tourne de nouveau, %1</translation>
    </message>
    <message>
        <source>Time set to %1, clock running again</source>
        <translation>Heure définie à %1, l’horloge tourne de nouveau</translation>
    </message>
    <message>
        <source>Time set to %1</source>
        <translation>Heure définie à %1</translation>
    </message>
    <message>
        <source>Clock running again</source>
        <translation>L’horloge tourne de nouveau</translation>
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
        <translation>Utilisation&#xa0;: daywheel [--help | --version]
Ouvre la fenêtre de Daywheel&#xa0;: un calendrier mensuel et une horloge analogique qui
peut régler la date et l’heure du système. Le programme n’a pas d’option propre&#xa0;;
celles de Qt s’appliquent, par exemple -platform xcb ou -platform wayland,
-display DISPLAY et -reverse.

  --help     afficher cette aide et quitter
  --version  afficher la version et quitter
</translation>
    </message>
    <message>
        <source>daywheel: write error: %1</source>
        <translation>daywheel&#xa0;: erreur d’écriture&#xa0;: %1</translation>
    </message>
    <message>
        <source>unknown option &apos;%1&apos;</source>
        <translation>option inconnue «&#xa0;%1&#xa0;»</translation>
    </message>
    <message>
        <source>unexpected argument &apos;%1&apos;</source>
        <translation>argument inattendu «&#xa0;%1&#xa0;»</translation>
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
        <translation>la synchronisation automatique de l’heure est activée. Désactivez-la dans les paramètres de date et d’heure du système pour régler l’horloge à la main.</translation>
    </message>
    <message>
        <source>you are not authorised to change it.</source>
        <translation>vous n’êtes pas autorisé à la modifier.</translation>
    </message>
    <message>
        <source>the authorisation was cancelled.</source>
        <translation>l’autorisation a été annulée.</translation>
    </message>
    <message>
        <source>the system&apos;s time service did not answer in time.</source>
        <translation>le service horaire du système n’a pas répondu à temps.</translation>
    </message>
    <message>
        <source>the system does not accept this date and time.</source>
        <translation>le système n’accepte pas cette date et cette heure.</translation>
    </message>
    <message>
        <source>The system clock was not changed: %1</source>
        <translation>L’horloge du système n’a pas été modifiée&#xa0;: %1</translation>
    </message>
    <message>
        <source>Automatic time synchronisation was turned off, but the system clock was not changed: %1</source>
        <translation>La synchronisation automatique de l’heure a été désactivée, mais l’horloge du système n’a pas été modifiée&#xa0;: %1</translation>
    </message>
    <message>
        <source>the system&apos;s time service answered %1.</source>
        <translation>le service horaire du système a répondu %1.</translation>
    </message>
    <message>
        <source>the system&apos;s time service answered %1 (%2).</source>
        <translation>le service horaire du système a répondu %1 (%2).</translation>
    </message>
    <message>
        <source>The system clock was not changed.</source>
        <translation>L’horloge du système n’a pas été modifiée.</translation>
    </message>
    <message>
        <source>The system clock was set as asked.</source>
        <translation>L’horloge du système a été réglée comme demandé.</translation>
    </message>
    <message>
        <source>the system&apos;s time service stopped before it answered.</source>
        <translation>le service horaire du système s’est arrêté avant de répondre.</translation>
    </message>
    <message>
        <source>the request for authorisation had no answer in time.</source>
        <translation>la demande d’autorisation n’a pas reçu de réponse à temps.</translation>
    </message>
    <message>
        <source>the system did not finish turning it off in time. Try setting the clock again.</source>
        <translation>le système n’a pas fini de la désactiver à temps. Essayez à nouveau de régler l’horloge.</translation>
    </message>
    <message>
        <source>the system did not turn automatic time synchronisation off in time, and it is still on.</source>
        <translation>le système n’a pas désactivé à temps la synchronisation automatique de l’heure, qui reste activée.</translation>
    </message>
    <message>
        <source>The system clock was not changed, and whether automatic time synchronisation is still on could not be read: %1</source>
        <translation>L’horloge du système n’a pas été modifiée, et il n’a pas été possible de savoir si la synchronisation automatique de l’heure est toujours activée&#xa0;: %1</translation>
    </message>
    <message>
        <source>the connection to the system&apos;s time service was lost before it answered.</source>
        <translation>la connexion au service horaire du système a été perdue avant sa réponse.</translation>
    </message>
    <message>
        <source>The connection to the system&apos;s time service was lost before it answered, but the system clock shows the date and time that were asked for.</source>
        <translation>La connexion au service horaire du système a été perdue avant sa réponse, mais l’horloge du système indique la date et l’heure demandées.</translation>
    </message>
    <message>
        <source>you are not permitted to change it.</source>
        <translation>vous n’avez pas le droit de la modifier.</translation>
    </message>
    <message>
        <source>%1.</source>
        <comment>the system&apos;s own words for a refusal</comment>
        <translation>%1.</translation>
    </message>
    <message>
        <source>Automatic time synchronisation is on, so the system keeps its own time and does not take one set by hand.

Turn it off and set the clock?</source>
        <translation>La synchronisation automatique de l’heure est activée&#xa0;: le système garde sa propre heure et n’accepte pas une heure réglée à la main.

La désactiver et régler l’horloge&#xa0;?</translation>
    </message>
    <message>
        <source>The clock is set, and automatic time synchronisation is now off.

To turn it on again, use the system&apos;s date and time settings, or run: timedatectl set-ntp true</source>
        <translation>L’horloge est réglée, et la synchronisation automatique de l’heure est maintenant désactivée.

Pour la réactiver, utilisez les paramètres de date et d’heure du système, ou lancez&#xa0;: timedatectl set-ntp true</translation>
    </message>
    <message>
        <source>this time of day does not exist on that day, because the clocks go forward.</source>
        <translation>cette heure n’existe pas ce jour-là, car les horloges avancent.</translation>
    </message>
    <message>
        <source>this day does not exist in the system&apos;s time zone.</source>
        <translation>ce jour n’existe pas dans le fuseau horaire du système.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is not a time of day.</source>
        <translation>«&#xa0;%1&#xa0;» n’est pas une heure.</translation>
    </message>
    <message>
        <source>Turn off and set</source>
        <translation>Désactiver et régler</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annuler</translation>
    </message>
</context>
<context>
    <name>Window</name>
    <message>
        <source>CLOCK</source>
        <translation>HORLOGE</translation>
    </message>
    <message>
        <source>Today </source>
        <translation>Auj. </translation>
    </message>
    <message>
        <source>Set as current date</source>
        <translation>Définir comme date</translation>
    </message>
    <message>
        <source>Set the time</source>
        <translation>Définir l’heure</translation>
    </message>
    <message>
        <source>Weekdays</source>
        <translation>Jours de la semaine</translation>
    </message>
    <message>
        <source>Month</source>
        <translation>Mois</translation>
    </message>
    <message>
        <source>Year</source>
        <translation>Année</translation>
    </message>
    <message>
        <source>Previous year</source>
        <translation>Année précédente</translation>
    </message>
    <message>
        <source>Next year</source>
        <translation>Année suivante</translation>
    </message>
    <message>
        <source>Previous month</source>
        <translation>Mois précédent</translation>
    </message>
    <message>
        <source>Next month</source>
        <translation>Mois suivant</translation>
    </message>
    <message>
        <source>Clock face</source>
        <translation>Cadran</translation>
    </message>
    <message>
        <source>Hour</source>
        <translation>Heure</translation>
    </message>
    <message>
        <source>Minute</source>
        <translation>Minute</translation>
    </message>
    <message>
        <source>Second</source>
        <translation>Seconde</translation>
    </message>
    <message>
        <source>AM or PM</source>
        <translation>Matin ou après-midi</translation>
    </message>
    <message>
        <source>%1%2, %3</source>
        <extracomment>Read out once at start: the today line (&quot;Today &quot; and its date), then the time text.</extracomment>
        <translation>%1%2, %3</translation>
    </message>
</context>
</TS>
