<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ja" sourcelanguage="en">
<context>
    <name>Calendar</name>
    <message>
        <source>Today, already the date</source>
        <translation>今日、すでに現在の日付です</translation>
    </message>
    <message>
        <source>%1 %2 selected</source>
        <comment>day of the month, the page</comment>
        <translation>%2%1日を選択しました</translation>
    </message>
    <message>
        <source>Select a date</source>
        <translation>日付を選択してください</translation>
    </message>
    <message>
        <source>Year specified is less than supported</source>
        <translation>指定された年はサポートされている範囲より前です</translation>
    </message>
    <message>
        <source>Year specified is more than supported</source>
        <translation>指定された年はサポートされている範囲より後です</translation>
    </message>
    <message>
        <source>Date set to %1 %2 %3</source>
        <comment>day of the month, month name, year</comment>
        <translation>日付を%3年%2%1日に設定しました</translation>
    </message>
    <message>
        <source>%1 %2</source>
        <comment>the page: month name, year</comment>
        <translation>%2年%1</translation>
    </message>
    <message>
        <source>%1 %2 %3</source>
        <comment>a day: weekday, day of the month, the page</comment>
        <translation>%3%2日 %1</translation>
    </message>
    <message>
        <source>%1, today</source>
        <comment>a day</comment>
        <translation>%1、今日</translation>
    </message>
    <message>
        <source>%1, selected</source>
        <comment>a day</comment>
        <translation>%1、選択中</translation>
    </message>
</context>
<context>
    <name>Clock</name>
    <message>
        <source>Clock stopped; set the time or press Escape</source>
        <translation>時計を停止しました (時刻を設定するか Escape キーを押してください)</translation>
    </message>
    <message>
        <source>Clock running again, %1</source>
        <translation>時計が再び動いています、%1</translation>
    </message>
    <message>
        <source>Time set to %1, clock running again</source>
        <translation>時刻を%1に設定し、時計が再び動いています</translation>
    </message>
    <message>
        <source>Time set to %1</source>
        <translation>時刻を%1に設定しました</translation>
    </message>
    <message>
        <source>Clock running again</source>
        <translation>時計が再び動いています</translation>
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
        <translation>使い方: daywheel [--help | --version]
Daywheel のウィンドウを開きます: システムの日付と時刻を設定できる月間カレンダーと
アナログ時計です。独自のオプションはありません。-platform xcb や -platform wayland、
-display DISPLAY、-reverse などの Qt のオプションが使えます。

  --help     このヘルプを表示して終了する
  --version  バージョンを表示して終了する
</translation>
    </message>
    <message>
        <source>daywheel: write error: %1</source>
        <translation>daywheel: 書き込みエラー: %1</translation>
    </message>
    <message>
        <source>unknown option &apos;%1&apos;</source>
        <translation>不明なオプション &apos;%1&apos;</translation>
    </message>
    <message>
        <source>unexpected argument &apos;%1&apos;</source>
        <translation>予期しない引数 &apos;%1&apos;</translation>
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
        <translation>時刻の自動同期がオンになっています。手動で時計を合わせるには、システムの日付と時刻の設定でオフにしてください。</translation>
    </message>
    <message>
        <source>you are not authorised to change it.</source>
        <translation>変更する権限がありません。</translation>
    </message>
    <message>
        <source>the authorisation was cancelled.</source>
        <translation>認証がキャンセルされました。</translation>
    </message>
    <message>
        <source>the system&apos;s time service did not answer in time.</source>
        <translation>システムの時刻サービスが時間内に応答しませんでした。</translation>
    </message>
    <message>
        <source>the system does not accept this date and time.</source>
        <translation>システムがこの日付と時刻を受け付けません。</translation>
    </message>
    <message>
        <source>The system clock was not changed: %1</source>
        <translation>システムの時計は変更されませんでした: %1</translation>
    </message>
    <message>
        <source>Automatic time synchronisation was turned off, but the system clock was not changed: %1</source>
        <translation>時刻の自動同期はオフにしましたが、システムの時計は変更されませんでした: %1</translation>
    </message>
    <message>
        <source>the system&apos;s time service answered %1.</source>
        <translation>システムの時刻サービスが %1 と応答しました。</translation>
    </message>
    <message>
        <source>the system&apos;s time service answered %1 (%2).</source>
        <translation>システムの時刻サービスが %1 (%2) と応答しました。</translation>
    </message>
    <message>
        <source>The system clock was not changed.</source>
        <translation>システムの時計は変更されませんでした。</translation>
    </message>
    <message>
        <source>The system clock was set as asked.</source>
        <translation>システムの時計を指定どおりに設定しました。</translation>
    </message>
    <message>
        <source>the system&apos;s time service stopped before it answered.</source>
        <translation>システムの時刻サービスが応答する前に停止しました。</translation>
    </message>
    <message>
        <source>the request for authorisation had no answer in time.</source>
        <translation>認証の要求に時間内に応答がありませんでした。</translation>
    </message>
    <message>
        <source>the system did not finish turning it off in time. Try setting the clock again.</source>
        <translation>システムが時間内にオフにし終えませんでした。もう一度時計を設定してみてください。</translation>
    </message>
    <message>
        <source>the system did not turn automatic time synchronisation off in time, and it is still on.</source>
        <translation>システムは時間内に時刻の自動同期をオフにせず、まだオンのままです。</translation>
    </message>
    <message>
        <source>The system clock was not changed, and whether automatic time synchronisation is still on could not be read: %1</source>
        <translation>システムの時計は変更されず、時刻の自動同期がまだオンかどうかも読み取れませんでした: %1</translation>
    </message>
    <message>
        <source>the connection to the system&apos;s time service was lost before it answered.</source>
        <translation>システムの時刻サービスが応答する前に接続が切れました。</translation>
    </message>
    <message>
        <source>The connection to the system&apos;s time service was lost before it answered, but the system clock shows the date and time that were asked for.</source>
        <translation>システムの時刻サービスが応答する前に接続が切れましたが、システムの時計は指定した日付と時刻を示しています。</translation>
    </message>
    <message>
        <source>you are not permitted to change it.</source>
        <translation>変更することは許可されていません。</translation>
    </message>
    <message>
        <source>%1.</source>
        <comment>the system&apos;s own words for a refusal</comment>
        <translation>%1。</translation>
    </message>
    <message>
        <source>Automatic time synchronisation is on, so the system keeps its own time and does not take one set by hand.

Turn it off and set the clock?</source>
        <translation>時刻の自動同期がオンになっているため、システムは自身の時刻を保ち、手動で設定した時刻を受け付けません。

自動同期をオフにして時計を設定しますか？</translation>
    </message>
    <message>
        <source>The clock is set, and automatic time synchronisation is now off.

To turn it on again, use the system&apos;s date and time settings, or run: timedatectl set-ntp true</source>
        <translation>時計を設定しました。時刻の自動同期は現在オフです。

再びオンにするには、システムの日付と時刻の設定を使うか、次のコマンドを実行してください: timedatectl set-ntp true</translation>
    </message>
    <message>
        <source>this time of day does not exist on that day, because the clocks go forward.</source>
        <translation>その日は時計が進められるため、この時刻は存在しません。</translation>
    </message>
    <message>
        <source>this day does not exist in the system&apos;s time zone.</source>
        <translation>この日はシステムのタイムゾーンには存在しません。</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is not a time of day.</source>
        <translation>「%1」は時刻ではありません。</translation>
    </message>
    <message>
        <source>Turn off and set</source>
        <translation>オフにして設定</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>キャンセル</translation>
    </message>
</context>
<context>
    <name>Window</name>
    <message>
        <source>%1%2, %3</source>
        <extracomment>Read out once at start: the today line (&quot;Today &quot; and its date), then the time text.</extracomment>
        <translation>%1%2、%3</translation>
    </message>
    <message>
        <source>CLOCK</source>
        <translation>時計</translation>
    </message>
    <message>
        <source>Today </source>
        <translation>今日 </translation>
    </message>
    <message>
        <source>Set as current date</source>
        <translation>現在の日付に設定</translation>
    </message>
    <message>
        <source>Set the time</source>
        <translation>時刻を設定</translation>
    </message>
    <message>
        <source>Weekdays</source>
        <translation>曜日</translation>
    </message>
    <message>
        <source>Month</source>
        <translation>月</translation>
    </message>
    <message>
        <source>Year</source>
        <translation>年</translation>
    </message>
    <message>
        <source>Previous year</source>
        <translation>前の年</translation>
    </message>
    <message>
        <source>Next year</source>
        <translation>次の年</translation>
    </message>
    <message>
        <source>Previous month</source>
        <translation>前の月</translation>
    </message>
    <message>
        <source>Next month</source>
        <translation>次の月</translation>
    </message>
    <message>
        <source>Clock face</source>
        <translation>文字盤</translation>
    </message>
    <message>
        <source>Hour</source>
        <translation>時</translation>
    </message>
    <message>
        <source>Minute</source>
        <translation>分</translation>
    </message>
    <message>
        <source>Second</source>
        <translation>秒</translation>
    </message>
    <message>
        <source>AM or PM</source>
        <translation>午前または午後</translation>
    </message>
</context>
</TS>
