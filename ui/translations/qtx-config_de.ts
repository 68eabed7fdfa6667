<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE">
<context>
    <name>AboutDialog</name>
    <message>
        <source>About QTX Configuration Program</source>
        <translation>Über das QTX-Konfigurationsprogramm</translation>
    </message>
    <message>
        <source>QTX Configuration Program</source>
        <translation>QTX-Konfigurationsprogramm</translation>
    </message>
    <message>
        <source>Configuration software for the Tessaline QTX transmitter.</source>
        <translation>Konfigurationssoftware für den Tessaline-QTX-Messumformer.</translation>
    </message>
</context>
<context>
    <name>AdditionalStatusDialog</name>
    <message>
        <source>Additional Status Information</source>
        <translation>Zusätzliche Statusinformationen</translation>
    </message>
    <message>
        <source>Status bytes</source>
        <translation>Statusbytes</translation>
    </message>
    <message>
        <source>Status description</source>
        <translation>Statusbeschreibung</translation>
    </message>
    <message>
        <source>&amp;Read</source>
        <translation>&amp;Lesen</translation>
    </message>
    <message>
        <source>&amp;Close</source>
        <translation>&amp;Schließen</translation>
    </message>
</context>
<context>
    <name>BatchDialog</name>
    <message>
        <source>waiting</source>
        <translation>wartet</translation>
    </message>
    <message>
        <source>bound</source>
        <translation>zugeordnet</translation>
    </message>
    <message>
        <source>written</source>
        <translation>geschrieben</translation>
    </message>
    <message>
        <source>verified</source>
        <translation>verifiziert</translation>
    </message>
    <message>
        <source>checked</source>
        <translation>geprüft</translation>
    </message>
    <message>
        <source>done</source>
        <translation>fertig</translation>
    </message>
    <message>
        <source>failed</source>
        <translation>fehlgeschlagen</translation>
    </message>
    <message>
        <source>Batch</source>
        <translation>Serien-Inbetriebnahme</translation>
    </message>
    <message>
        <source>No plan opened.</source>
        <translation>Kein Plan geöffnet.</translation>
    </message>
    <message>
        <source>Template: the form&apos;s configuration</source>
        <translation>Vorlage: die Konfiguration im Formular</translation>
    </message>
    <message>
        <source>&amp;Plan...</source>
        <translation>&amp;Plan...</translation>
    </message>
    <message>
        <source>A CSV file: a header of configuration fields, a row per device</source>
        <translation>Eine CSV-Datei: eine Kopfzeile mit Konfigurationsfeldern, eine Zeile je Gerät</translation>
    </message>
    <message>
        <source>&amp;Template...</source>
        <translation>&amp;Vorlage...</translation>
    </message>
    <message>
        <source>The .qtx file every row starts from</source>
        <translation>Die .qtx-Datei, von der jede Zeile ausgeht</translation>
    </message>
    <message>
        <source>Rows of the plan</source>
        <translation>Zeilen des Plans</translation>
    </message>
    <message>
        <source>Row</source>
        <translation>Zeile</translation>
    </message>
    <message>
        <source>Tag</source>
        <translation>Messstellenkennzeichen</translation>
    </message>
    <message>
        <source>Device</source>
        <translation>Gerät</translation>
    </message>
    <message>
        <source>State</source>
        <translation>Zustand</translation>
    </message>
    <message>
        <source>Note</source>
        <translation>Hinweis</translation>
    </message>
    <message>
        <source>Transfer preview of the row chosen</source>
        <translation>Übertragungsvorschau der gewählten Zeile</translation>
    </message>
    <message>
        <source>Batch status</source>
        <translation>Stand der Serien-Inbetriebnahme</translation>
    </message>
    <message>
        <source>&amp;Run</source>
        <translation>&amp;Ausführen</translation>
    </message>
    <message>
        <source>C&amp;onnected</source>
        <translation>Ange&amp;schlossen</translation>
    </message>
    <message>
        <source>The device asked for is on the bench</source>
        <translation>Das verlangte Gerät ist angeschlossen</translation>
    </message>
    <message>
        <source>&amp;Stop</source>
        <translation>S&amp;topp</translation>
    </message>
    <message>
        <source>Open C&amp;ertificate</source>
        <translation>&amp;Zertifikat öffnen</translation>
    </message>
    <message>
        <source>&amp;Close</source>
        <translation>Schl&amp;ießen</translation>
    </message>
    <message>
        <source>Plan: %1 (journal %2, certificates in %3)</source>
        <translation>Plan: %1 (Journal %2, Zertifikate in %3)</translation>
    </message>
    <message>
        <source>Cannot use the template %1: %2</source>
        <translation>Die Vorlage %1 ist nicht verwendbar: %2</translation>
    </message>
    <message>
        <source>Template: %1</source>
        <translation>Vorlage: %1</translation>
    </message>
    <message>
        <source>The plan was refused; nothing was sent:</source>
        <translation>Der Plan wurde abgelehnt; nichts wurde gesendet:</translation>
    </message>
    <message numerus="yes">
        <source>%n device(s) to commission.</source>
        <translation>
            <numerusform>%n Gerät in Betrieb zu nehmen.</numerusform>
            <numerusform>%n Geräte in Betrieb zu nehmen.</numerusform>
        </translation>
    </message>
    <message>
        <source>address %1</source>
        <translation>Adresse %1</translation>
    </message>
    <message>
        <source>on the bench</source>
        <translation>auf dem Prüftisch</translation>
    </message>
    <message numerus="yes">
        <source>Commission %n device(s) from %1?</source>
        <translation>
            <numerusform>%n Gerät nach %1 in Betrieb nehmen?</numerusform>
            <numerusform>%n Geräte nach %1 in Betrieb nehmen?</numerusform>
        </translation>
    </message>
    <message>
        <source>Connect the device for row %1 (%2), then press Connected.</source>
        <translation>Schließen Sie das Gerät für Zeile %1 (%2) an und drücken Sie dann „Angeschlossen“.</translation>
    </message>
    <message>
        <source>Must be idle before a batch.</source>
        <translation>Vor einer Serien-Inbetriebnahme muss die Leitung frei sein.</translation>
    </message>
    <message>
        <source>Commissioning...</source>
        <translation>Inbetriebnahme läuft...</translation>
    </message>
    <message>
        <source>Row %1 failed: %2</source>
        <translation>Zeile %1 fehlgeschlagen: %2</translation>
    </message>
    <message>
        <source>%1 of %2 done, %3 failed.</source>
        <translation>%1 von %2 fertig, %3 fehlgeschlagen.</translation>
    </message>
    <message>
        <source>Stopped; Run goes on where it stopped.</source>
        <translation>Angehalten; „Ausführen“ macht dort weiter, wo angehalten wurde.</translation>
    </message>
    <message>
        <source>Ended: %1</source>
        <translation>Beendet: %1</translation>
    </message>
</context>
<context>
    <name>CustomCurvePage</name>
    <message>
        <source>Display EGU label</source>
        <translation>Einheitenbezeichnung anzeigen</translation>
    </message>
    <message>
        <source>E&amp;nabled</source>
        <translation>Akti&amp;viert</translation>
    </message>
    <message>
        <source>&amp;Read</source>
        <translation>&amp;Lesen</translation>
    </message>
    <message>
        <source>&amp;Set</source>
        <translation>&amp;Setzen</translation>
    </message>
    <message>
        <source>S&amp;et</source>
        <translation>S&amp;etzen</translation>
    </message>
    <message>
        <source>Edit Ta&amp;ble</source>
        <translation>Tabelle bearbeite&amp;n</translation>
    </message>
    <message>
        <source>Custom Curve</source>
        <translation>Kennlinie</translation>
    </message>
    <message>
        <source>Custom Curve (Y Value) Range &amp;&amp; Units</source>
        <translation>Bereich &amp;&amp; Einheiten der Kennlinie (Y-Wert)</translation>
    </message>
    <message>
        <source>&amp;Upper Range</source>
        <translation>&amp;Oberer Bereich</translation>
    </message>
    <message>
        <source>Upper Range</source>
        <translation>Oberer Bereich</translation>
    </message>
    <message>
        <source>&amp;Lower Range</source>
        <translation>&amp;Unterer Bereich</translation>
    </message>
    <message>
        <source>Lower Range</source>
        <translation>Unterer Bereich</translation>
    </message>
    <message>
        <source>&amp;Display EGU label</source>
        <translation>Einheit anzei&amp;gen</translation>
    </message>
</context>
<context>
    <name>CustomTableDialog</name>
    <message>
        <source>One point more</source>
        <translation>Ein Punkt mehr</translation>
    </message>
    <message>
        <source>One point less</source>
        <translation>Ein Punkt weniger</translation>
    </message>
    <message>
        <source>Previous points</source>
        <translation>Vorherige Punkte</translation>
    </message>
    <message>
        <source>Next points</source>
        <translation>Nächste Punkte</translation>
    </message>
    <message>
        <source>Plot of the custom curve</source>
        <translation>Diagramm der Kennlinie</translation>
    </message>
    <message>
        <source>Point %1 input</source>
        <translation>Punkt %1 Eingang</translation>
    </message>
    <message>
        <source>Point %1 output</source>
        <translation>Punkt %1 Ausgang</translation>
    </message>
    <message>
        <source>Custom Table</source>
        <translation>Kennlinientabelle</translation>
    </message>
    <message>
        <source>&amp;File</source>
        <translation>&amp;Datei</translation>
    </message>
    <message>
        <source>&amp;New</source>
        <translation>&amp;Neu</translation>
    </message>
    <message>
        <source>&amp;Open</source>
        <translation>Ö&amp;ffnen</translation>
    </message>
    <message>
        <source>&amp;Save</source>
        <translation>&amp;Speichern</translation>
    </message>
    <message>
        <source>Save &amp;As</source>
        <translation>Speichern &amp;unter</translation>
    </message>
    <message>
        <source>&amp;Upload</source>
        <translation>Aus Gerät &amp;lesen</translation>
    </message>
    <message>
        <source>&amp;Download</source>
        <translation>In Gerät sch&amp;reiben</translation>
    </message>
    <message>
        <source>Point</source>
        <translation>Punkt</translation>
    </message>
    <message>
        <source>X (input)</source>
        <translation>X (Eingang)</translation>
    </message>
    <message>
        <source>Y (output)</source>
        <translation>Y (Ausgang)</translation>
    </message>
    <message>
        <source>Number of Points</source>
        <translation>Anzahl der Punkte</translation>
    </message>
    <message>
        <source>C&amp;lear Table</source>
        <translation>Tabelle &amp;leeren</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>&amp;Stop Transfer</source>
        <translation>Übertragung &amp;stoppen</translation>
    </message>
    <message>
        <source>PAGE</source>
        <translation>SEITE</translation>
    </message>
    <message>
        <source>Custom Table - </source>
        <translation>Kennlinientabelle - </translation>
    </message>
    <message>
        <source>Custom table - </source>
        <translation>Kennlinientabelle - </translation>
    </message>
</context>
<context>
    <name>FactoryDialog</name>
    <message>
        <source>Factory Mode Settings</source>
        <translation>Werkseinstellungen des Modus</translation>
    </message>
    <message>
        <source>Output current</source>
        <translation>Ausgangsstrom</translation>
    </message>
    <message>
        <source>&amp;Set</source>
        <translation>&amp;Setzen</translation>
    </message>
    <message>
        <source>S&amp;et</source>
        <translation>S&amp;etzen</translation>
    </message>
    <message>
        <source>Fix Current @ &amp;4mA</source>
        <translation>Strom auf &amp;4 mA fixieren</translation>
    </message>
    <message>
        <source>&amp;Un-Fix Current</source>
        <translation>Strom &amp;freigeben</translation>
    </message>
    <message>
        <source>Fix Curent @ &amp;20mA</source>
        <translation>Strom auf &amp;20 mA fixieren</translation>
    </message>
    <message>
        <source>&amp;Reset</source>
        <translation>Z&amp;urücksetzen</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Device Identity</source>
        <translation>Geräteidentität</translation>
    </message>
    <message>
        <source>Device ID</source>
        <translation>Geräte-ID</translation>
    </message>
    <message>
        <source>Hardware Revision</source>
        <translation>Hardware-Revision</translation>
    </message>
    <message>
        <source>Output Trimming</source>
        <translation>Ausgangsabgleich</translation>
    </message>
    <message>
        <source>Reset Factory Trimming Values</source>
        <translation>Werksabgleich wiederherstellen</translation>
    </message>
</context>
<context>
    <name>FindDevicesDialog</name>
    <message>
        <source>Find Devices</source>
        <translation>Geräte suchen</translation>
    </message>
    <message>
        <source>Address</source>
        <translation>Adresse</translation>
    </message>
    <message>
        <source>Manufacturer</source>
        <translation>Hersteller</translation>
    </message>
    <message>
        <source>Device type</source>
        <translation>Gerätetyp</translation>
    </message>
    <message>
        <source>Device ID</source>
        <translation>Geräte-ID</translation>
    </message>
    <message>
        <source>Tag</source>
        <translation>Messstellenkennzeichen</translation>
    </message>
    <message>
        <source>&amp;Stop</source>
        <translation>&amp;Stopp</translation>
    </message>
    <message>
        <source>&amp;Use Device</source>
        <translation>Gerät &amp;verwenden</translation>
    </message>
    <message>
        <source>Asking poll address %1 of %2 to %3...</source>
        <translation>Frage Poll-Adresse %1 von %2 bis %3 ab...</translation>
    </message>
    <message>
        <source>The search ended at poll address %1: %2</source>
        <translation>Die Suche endete bei Poll-Adresse %1: %2</translation>
    </message>
    <message>
        <source>No device answered at poll addresses %1 to %2.</source>
        <translation>Kein Gerät hat an den Poll-Adressen %1 bis %2 geantwortet.</translation>
    </message>
    <message>
        <source>Devices that answered: %1.</source>
        <translation>Geräte, die geantwortet haben: %1.</translation>
    </message>
    <message>
        <source>Poll address %1 was not asked.</source>
        <translation>Die Poll-Adresse %1 wurde nicht abgefragt.</translation>
    </message>
    <message>
        <source>Poll addresses %1 to %2 were not asked.</source>
        <translation>Die Poll-Adressen %1 bis %2 wurden nicht abgefragt.</translation>
    </message>
    <message>
        <source>Stopped at poll address %1.</source>
        <translation>Bei Poll-Adresse %1 angehalten.</translation>
    </message>
</context>
<context>
    <name>FrameView</name>
    <message>
        <source>Frames on the wire</source>
        <translation>Telegramme auf der Leitung</translation>
    </message>
    <message>
        <source>Frames</source>
        <translation>Telegramme</translation>
    </message>
    <message>
        <source>All commands</source>
        <translation>Alle Kommandos</translation>
    </message>
    <message>
        <source>Copy</source>
        <translation>Kopieren</translation>
    </message>
    <message>
        <source>Copies the chosen frames as text (Ctrl+C in the table)</source>
        <translation>Kopiert die gewählten Telegramme als Text (Strg+C in der Tabelle)</translation>
    </message>
    <message>
        <source>Save Capture…</source>
        <translation>Mitschnitt speichern…</translation>
    </message>
    <message>
        <source>Clear</source>
        <translation>Leeren</translation>
    </message>
    <message>
        <source>Show:</source>
        <translation>Zeigen:</translation>
    </message>
    <message>
        <source>Time</source>
        <translation>Zeit</translation>
    </message>
    <message>
        <source>Dir</source>
        <translation>Richtung</translation>
    </message>
    <message>
        <source>Command</source>
        <translation>Kommando</translation>
    </message>
    <message>
        <source>Decoded</source>
        <translation>Dekodiert</translation>
    </message>
    <message>
        <source>Bytes</source>
        <translation>Bytes</translation>
    </message>
    <message numerus="yes">
        <source>%n frame(s)</source>
        <translation>
            <numerusform>%n Telegramm</numerusform>
            <numerusform>%n Telegramme</numerusform>
        </translation>
    </message>
    <message>
        <source>%1 frames, %2 older ones dropped</source>
        <translation>%1 Telegramme, %2 ältere verworfen</translation>
    </message>
</context>
<context>
    <name>GenericDeviceDialog</name>
    <message>
        <source>Generic device</source>
        <translation>Allgemeines Gerät</translation>
    </message>
    <message>
        <source>This device is not a Tessaline QTX. Its identity and universal values are shown; its tag, texts, range and damping can be changed with the universal commands, and each is read back. The QTX&apos;s own operations are not available for it.</source>
        <translation>Dieses Gerät ist kein Tessaline QTX. Seine Identität und universellen Werte werden gezeigt; Messstellenkennzeichen, Texte, Messbereich und Dämpfung lassen sich mit den universellen Kommandos ändern, und jeder Wert wird zurückgelesen. Die eigenen Funktionen des QTX stehen für es nicht zur Verfügung.</translation>
    </message>
    <message>
        <source>&amp;Tag</source>
        <translation>&amp;Messstellenkennzeichen</translation>
    </message>
    <message>
        <source>&amp;Long tag</source>
        <translation>&amp;Langes Kennzeichen</translation>
    </message>
    <message>
        <source>&amp;Descriptor</source>
        <translation>&amp;Beschreibung</translation>
    </message>
    <message>
        <source>&amp;Message</source>
        <translation>Mitteil&amp;ung</translation>
    </message>
    <message>
        <source>&amp;Upper range value</source>
        <translation>&amp;Oberer Messbereichswert</translation>
    </message>
    <message>
        <source>Lowe&amp;r range value</source>
        <translation>U&amp;nterer Messbereichswert</translation>
    </message>
    <message>
        <source>D&amp;amping (s)</source>
        <translation>&amp;Dämpfung (s)</translation>
    </message>
    <message>
        <source>Result of the write</source>
        <translation>Ergebnis des Schreibens</translation>
    </message>
    <message>
        <source>Review and &amp;Write...</source>
        <translation>Prüfen und &amp;schreiben...</translation>
    </message>
    <message>
        <source>Lists what changes, then writes it and reads it back</source>
        <translation>Listet, was sich ändert, schreibt es dann in das Gerät und liest es zurück</translation>
    </message>
</context>
<context>
    <name>InputPage</name>
    <message>
        <source>Fail On &amp;Input Timeout</source>
        <translation>Fehler bei &amp;Eingangs-Zeitüberschreitung</translation>
    </message>
    <message>
        <source>&amp;Low Pass Filter</source>
        <translation>Tief&amp;passfilter</translation>
    </message>
    <message>
        <source>AC</source>
        <translation>AC</translation>
    </message>
    <message>
        <source>&amp;DC</source>
        <translation>&amp;Gleich (DC)</translation>
    </message>
    <message>
        <source>Input Type</source>
        <translation>Eingangsart</translation>
    </message>
    <message>
        <source>Input H&amp;ysteresis (mV)</source>
        <translation>Eingangshy&amp;sterese (mV)</translation>
    </message>
    <message>
        <source>Input Th&amp;reshold (mV)</source>
        <translation>Eingangsschwe&amp;lle (mV)</translation>
    </message>
    <message>
        <source>Time&amp;out Period (s)</source>
        <translation>Zeitli&amp;mit (s)</translation>
    </message>
    <message>
        <source>Averagi&amp;ng Filter</source>
        <translation>Mittel&amp;wertfilter</translation>
    </message>
    <message>
        <source>Minimum Debounce Period (mS)</source>
        <translation>Minimale Entprellzeit (ms)</translation>
    </message>
</context>
<context>
    <name>LoopCheckDialog</name>
    <message>
        <source>The error of each point in % of span, with the tolerance above and below</source>
        <translation>Die Abweichung jedes Punkts in % der Spanne, mit der Toleranz darüber und darunter</translation>
    </message>
    <message>
        <source>SCPI bench meter (TCP)</source>
        <translation>SCPI-Tischmultimeter (TCP)</translation>
    </message>
    <message>
        <source>SCPI meter on USB (USB-TMC)</source>
        <translation>SCPI-Messgerät an USB (USB-TMC)</translation>
    </message>
    <message>
        <source>Meter driven by sigrok-cli</source>
        <translation>Messgerät über sigrok-cli</translation>
    </message>
    <message>
        <source>Readings typed by hand</source>
        <translation>Messwerte von Hand eingeben</translation>
    </message>
    <message>
        <source>Meter &amp;kind:</source>
        <translation>&amp;Verbindungsart:</translation>
    </message>
    <message>
        <source>as left</source>
        <translation>wie hinterlassen</translation>
    </message>
    <message>
        <source>as found</source>
        <translation>wie vorgefunden</translation>
    </message>
    <message>
        <source>Loop Check</source>
        <translation>Schleifenprüfung</translation>
    </message>
    <message>
        <source>scpi:tcp://HOST[:PORT], usbtmc:/dev/usbtmcN, sigrok:DRIVER:CONN or typed</source>
        <translation>scpi:tcp://HOST[:PORT], usbtmc:/dev/usbtmcN, sigrok:TREIBER:VERBINDUNG oder typed (von Hand)</translation>
    </message>
    <message>
        <source> % of span</source>
        <translation> % der Spanne</translation>
    </message>
    <message>
        <source> s</source>
        <translation> s</translation>
    </message>
    <message>
        <source>&amp;Trim and check again when out of tolerance</source>
        <translation>Bei Toleranzüberschreitung &amp;abgleichen und erneut prüfen</translation>
    </message>
    <message>
        <source>&amp;Meter:</source>
        <translation>&amp;Messgerät:</translation>
    </message>
    <message>
        <source>&amp;Points (% of span):</source>
        <translation>&amp;Punkte (% der Spanne):</translation>
    </message>
    <message>
        <source>T&amp;olerance:</source>
        <translation>T&amp;oleranz:</translation>
    </message>
    <message>
        <source>S&amp;ettle:</source>
        <translation>&amp;Einschwingzeit:</translation>
    </message>
    <message>
        <source>Rea&amp;dings a point:</source>
        <translation>Messwerte &amp;je Punkt:</translation>
    </message>
    <message>
        <source>the meter&apos;s reading in mA</source>
        <translation>Anzeige des Messgeräts in mA</translation>
    </message>
    <message>
        <source>T&amp;ake Reading</source>
        <translation>Messwert über&amp;nehmen</translation>
    </message>
    <message>
        <source>Re&amp;ference (mA):</source>
        <translation>Re&amp;ferenz (mA):</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is not a current in mA.</source>
        <translation>„%1“ ist kein Strom in mA.</translation>
    </message>
    <message>
        <source>Loop check points</source>
        <translation>Punkte der Schleifenprüfung</translation>
    </message>
    <message>
        <source>Check</source>
        <translation>Prüfung</translation>
    </message>
    <message>
        <source>Point</source>
        <translation>Punkt</translation>
    </message>
    <message>
        <source>Expected</source>
        <translation>Sollwert</translation>
    </message>
    <message>
        <source>Reference</source>
        <translation>Referenz</translation>
    </message>
    <message>
        <source>Device</source>
        <translation>Gerät</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Abweichung</translation>
    </message>
    <message>
        <source>Result</source>
        <translation>Ergebnis</translation>
    </message>
    <message>
        <source>Error at each point (% of span)</source>
        <translation>Abweichung je Punkt (% der Spanne)</translation>
    </message>
    <message>
        <source>Error at each point</source>
        <translation>Abweichung je Punkt</translation>
    </message>
    <message>
        <source>Choose the meter and Run.</source>
        <translation>Messgerät wählen und Starten.</translation>
    </message>
    <message>
        <source>&amp;Run</source>
        <translation>&amp;Starten</translation>
    </message>
    <message>
        <source>&amp;Stop</source>
        <translation>S&amp;topp</translation>
    </message>
    <message>
        <source>Save &amp;Certificate...</source>
        <translation>&amp;Zertifikat speichern...</translation>
    </message>
    <message>
        <source>C&amp;lose</source>
        <translation>Sch&amp;ließen</translation>
    </message>
    <message>
        <source>%1, then Take Reading.</source>
        <translation>%1, dann „Messwert übernehmen“.</translation>
    </message>
    <message>
        <source>Must be idle before a loop check.</source>
        <translation>Vor einer Schleifenprüfung muss die Leitung frei sein.</translation>
    </message>
    <message>
        <source>Checking the loop against %1...</source>
        <translation>Schleife wird gegen %1 geprüft ...</translation>
    </message>
    <message>
        <source>fail (not settled)</source>
        <translation>nicht bestanden (nicht eingeschwungen)</translation>
    </message>
    <message>
        <source>pass</source>
        <translation>bestanden</translation>
    </message>
    <message>
        <source>FAIL</source>
        <translation>NICHT BESTANDEN</translation>
    </message>
    <message>
        <source>Loop check passed.</source>
        <translation>Schleifenprüfung bestanden.</translation>
    </message>
    <message>
        <source>Loop check failed its tolerance.</source>
        <translation>Schleifenprüfung außerhalb der Toleranz.</translation>
    </message>
    <message>
        <source>The loop check was stopped; the current was let go.</source>
        <translation>Die Schleifenprüfung wurde gestoppt; der feste Strom wurde aufgehoben.</translation>
    </message>
    <message>
        <source>Certificate written to %1</source>
        <translation>Zertifikat geschrieben nach %1</translation>
    </message>
</context>
<context>
    <name>MainForm</name>
    <message>
        <source>Programmed day</source>
        <translation>Programmiert am: Tag</translation>
    </message>
    <message>
        <source>Programmed month</source>
        <translation>Programmiert am: Monat</translation>
    </message>
    <message>
        <source>Programmed year</source>
        <translation>Programmiert am: Jahr</translation>
    </message>
    <message>
        <source>Primary variable</source>
        <translation>Primärvariable</translation>
    </message>
    <message>
        <source>Loop current (mA)</source>
        <translation>Schleifenstrom (mA)</translation>
    </message>
    <message>
        <source>Percent of range</source>
        <translation>Prozent des Messbereichs</translation>
    </message>
    <message>
        <source>Configuration pages</source>
        <translation>Konfigurationsseiten</translation>
    </message>
    <message>
        <source>Frequency</source>
        <translation>Frequenz</translation>
    </message>
    <message>
        <source>Period</source>
        <translation>Periode</translation>
    </message>
    <message>
        <source>Pulse Width High</source>
        <translation>Pulsbreite High</translation>
    </message>
    <message>
        <source>Pulse Width Low</source>
        <translation>Pulsbreite Low</translation>
    </message>
    <message>
        <source>Contact Closure</source>
        <translation>Kontaktschluss</translation>
    </message>
    <message>
        <source>Program Status</source>
        <translation>Programmstatus</translation>
    </message>
    <message>
        <source>Device Id</source>
        <translation>Geräte-ID</translation>
    </message>
    <message>
        <source>T&amp;ag</source>
        <translation>Messstellenkenn&amp;zeichen</translation>
    </message>
    <message>
        <source>Programmed Date</source>
        <translation>Programmierdatum</translation>
    </message>
    <message>
        <source>Descri&amp;ptor</source>
        <translation>Bes&amp;chreibung</translation>
    </message>
    <message>
        <source>Messa&amp;ge</source>
        <translation>Nach&amp;richt</translation>
    </message>
    <message>
        <source>Device Configuration</source>
        <translation>Gerätekonfiguration</translation>
    </message>
    <message>
        <source>mA</source>
        <translation>mA</translation>
    </message>
    <message>
        <source>Percent</source>
        <translation>Prozent</translation>
    </message>
    <message>
        <source>Measurement Mode</source>
        <translation>Messart</translation>
    </message>
    <message>
        <source>Communications</source>
        <translation>Kommunikation</translation>
    </message>
    <message>
        <source>Variables</source>
        <translation>Messwerte</translation>
    </message>
    <message>
        <source>Device Status</source>
        <translation>Gerätestatus</translation>
    </message>
</context>
<context>
    <name>MainWindow</name>
    <message>
        <source>&amp;Check Configuration...</source>
        <translation>Konfiguration prü&amp;fen...</translation>
    </message>
    <message>
        <source>Checks the form&apos;s configuration against NAMUR NE 43 and itself</source>
        <translation>Prüft die Konfiguration des Formulars gegen NAMUR NE 43 und auf Widersprüche</translation>
    </message>
    <message>
        <source>Loop &amp;Check...</source>
        <translation>Schleifen&amp;prüfung...</translation>
    </message>
    <message>
        <source>Checks the loop current against a reference meter, trims the output and writes a certificate</source>
        <translation>Prüft den Schleifenstrom gegen ein Referenzmessgerät, gleicht den Ausgang ab und schreibt ein Zertifikat</translation>
    </message>
    <message>
        <source>No device answered at poll address %1: %2</source>
        <translation>An Poll-Adresse %1 hat kein Gerät geantwortet: %2</translation>
    </message>
    <message>
        <source>The device at poll address %1 is not a Tessaline QTX.</source>
        <translation>Das Gerät an Poll-Adresse %1 ist kein Tessaline QTX.</translation>
    </message>
    <message>
        <source>Poll Address</source>
        <translation>Polladresse</translation>
    </message>
    <message>
        <source>The device&apos;s poll address on the loop (0 to 63):</source>
        <translation>Die Polladresse des Geräts in der Schleife (0 bis 63):</translation>
    </message>
    <message>
        <source>%1 page</source>
        <translation>Seite %1</translation>
    </message>
    <message>
        <source>%1 frames (primary %2, secondary %3, device %4)</source>
        <translation>%1 Telegramme (Primär %2, Sekundär %3, Gerät %4)</translation>
    </message>
    <message>
        <source>Listening ended: %1; nothing was sent.</source>
        <translation>Mithören beendet: %1; nichts wurde gesendet.</translation>
    </message>
    <message>
        <source>Listening: %1; nothing is sent.</source>
        <translation>Mithören: %1; es wird nichts gesendet.</translation>
    </message>
    <message>
        <source>Stop Burst</source>
        <translation>Burst beenden</translation>
    </message>
    <message>
        <source>Stop the device&apos;s burst mode</source>
        <translation>Den Burst-Modus des Geräts beenden</translation>
    </message>
    <message>
        <source>Sends command 109 to stop burst mode; it is started again (command %1) when the program closes</source>
        <translation>Sendet Kommando 109, um den Burst-Modus zu beenden; beim Schließen des Programms wird er wieder gestartet (Kommando %1)</translation>
    </message>
    <message>
        <source>Leave It</source>
        <translation>So lassen</translation>
    </message>
    <message>
        <source>Leave the device in burst mode</source>
        <translation>Das Gerät im Burst-Modus lassen</translation>
    </message>
    <message>
        <source>Burst mode could not be stopped: %1</source>
        <translation>Der Burst-Modus konnte nicht beendet werden: %1</translation>
    </message>
    <message>
        <source>Burst mode stopped; command %1 bursts again when the program closes.</source>
        <translation>Burst-Modus beendet; beim Schließen des Programms sendet das Gerät Kommando %1 wieder im Burst.</translation>
    </message>
    <message>
        <source>Starting burst mode again (command %1) before closing...</source>
        <translation>Burst-Modus wird vor dem Schließen wieder gestartet (Kommando %1) …</translation>
    </message>
    <message>
        <source>Listening needs a serial line: a HART-IP gateway answers only what it is asked.</source>
        <translation>Mithören braucht eine serielle Leitung: ein HART-IP-Gateway antwortet nur auf Anfragen.</translation>
    </message>
    <message>
        <source>Listening ended: %1</source>
        <translation>Mithören beendet: %1</translation>
    </message>
    <message>
        <source>&amp;Listen</source>
        <translation>&amp;Mithören</translation>
    </message>
    <message>
        <source>Follows the loop without sending: every frame of every master and device</source>
        <translation>Verfolgt die Schleife, ohne zu senden: jedes Telegramm jedes Masters und Geräts</translation>
    </message>
    <message>
        <source>Input</source>
        <translation>Eingang</translation>
    </message>
    <message>
        <source>Range</source>
        <translation>Bereich</translation>
    </message>
    <message>
        <source>Output</source>
        <translation>Ausgang</translation>
    </message>
    <message>
        <source>Trimming</source>
        <translation>Abgleich</translation>
    </message>
    <message>
        <source>Custom Curve</source>
        <translation>Kennlinie</translation>
    </message>
    <message>
        <source>&amp;File</source>
        <translation>&amp;Datei</translation>
    </message>
    <message>
        <source>&amp;New</source>
        <translation>&amp;Neu</translation>
    </message>
    <message>
        <source>Create a new document</source>
        <translation>Ein neues Dokument anlegen</translation>
    </message>
    <message>
        <source>&amp;Open...</source>
        <translation>Ö&amp;ffnen...</translation>
    </message>
    <message>
        <source>Open an existing document</source>
        <translation>Ein vorhandenes Dokument öffnen</translation>
    </message>
    <message>
        <source>&amp;Save</source>
        <translation>&amp;Speichern</translation>
    </message>
    <message>
        <source>Save the active document</source>
        <translation>Das aktive Dokument speichern</translation>
    </message>
    <message>
        <source>Save &amp;As...</source>
        <translation>Speichern &amp;unter...</translation>
    </message>
    <message>
        <source>Save the active document with a new name</source>
        <translation>Das aktive Dokument unter neuem Namen speichern</translation>
    </message>
    <message>
        <source>&amp;Print...</source>
        <translation>&amp;Drucken...</translation>
    </message>
    <message>
        <source>Print the active document</source>
        <translation>Das aktive Dokument drucken</translation>
    </message>
    <message>
        <source>Print pre&amp;view</source>
        <translation>Druck&amp;vorschau</translation>
    </message>
    <message>
        <source>Display full pages</source>
        <translation>Ganze Seiten anzeigen</translation>
    </message>
    <message>
        <source>P&amp;rint Setup...</source>
        <translation>Drucker&amp;einrichtung...</translation>
    </message>
    <message>
        <source>Change the printer and printing options</source>
        <translation>Drucker und Druckoptionen ändern</translation>
    </message>
    <message>
        <source>Export P&amp;DF...</source>
        <translation>&amp;PDF exportieren...</translation>
    </message>
    <message>
        <source>Write the configuration report to a PDF file</source>
        <translation>Den Konfigurationsbericht in eine PDF-Datei schreiben</translation>
    </message>
    <message>
        <source>&amp;Commissioning Record...</source>
        <translation>&amp;Inbetriebnahmeprotokoll...</translation>
    </message>
    <message>
        <source>Shows what was found, written and left on each device, and exports it</source>
        <translation>Zeigt, was an jedem Gerät vorgefunden, geschrieben und hinterlassen wurde, und exportiert es</translation>
    </message>
    <message>
        <source>E&amp;xit</source>
        <translation>&amp;Beenden</translation>
    </message>
    <message>
        <source>Quit the application; prompts to save documents</source>
        <translation>Das Programm beenden; fragt nach dem Speichern von Dokumenten</translation>
    </message>
    <message>
        <source>&amp;View</source>
        <translation>&amp;Ansicht</translation>
    </message>
    <message>
        <source>Device &amp;Info</source>
        <translation>Geräte&amp;information</translation>
    </message>
    <message>
        <source>&amp;Additional Status Info</source>
        <translation>&amp;Zusätzliche Statusinformationen</translation>
    </message>
    <message>
        <source>&amp;Frames</source>
        <translation>&amp;Telegramme</translation>
    </message>
    <message>
        <source>Lists the frames on the wire</source>
        <translation>Listet die Telegramme auf der Leitung</translation>
    </message>
    <message>
        <source>&amp;Transfer</source>
        <translation>Über&amp;tragung</translation>
    </message>
    <message>
        <source>&amp;Upload</source>
        <translation>Aus Gerät &amp;lesen</translation>
    </message>
    <message>
        <source>&amp;Download</source>
        <translation>In Gerät sch&amp;reiben</translation>
    </message>
    <message>
        <source>&amp;Review Changes Before Download</source>
        <translation>Änderungen vor dem Schreiben &amp;prüfen</translation>
    </message>
    <message>
        <source>Lists what a download will change on the device before it starts</source>
        <translation>Listet vor dem Schreiben in das Gerät, was sich am Gerät ändern wird</translation>
    </message>
    <message>
        <source>&amp;Verify After Download</source>
        <translation>Nach dem Schreiben &amp;verifizieren</translation>
    </message>
    <message>
        <source>Reads the configuration back after a download and names what the device did not take</source>
        <translation>Liest die Konfiguration nach dem Schreiben aus dem Gerät zurück und nennt, was das Gerät nicht übernommen hat</translation>
    </message>
    <message>
        <source>&amp;Comms</source>
        <translation>&amp;Kommunikation</translation>
    </message>
    <message>
        <source>&amp;Monitoring</source>
        <translation>&amp;Beobachtung</translation>
    </message>
    <message>
        <source>&amp;Monitor</source>
        <translation>&amp;Beobachten</translation>
    </message>
    <message>
        <source>Monitors QTX Variables</source>
        <translation>Beobachtet die QTX-Größen</translation>
    </message>
    <message>
        <source>&amp;Stop</source>
        <translation>&amp;Stopp</translation>
    </message>
    <message>
        <source>&amp;Trend</source>
        <translation>&amp;Verlauf</translation>
    </message>
    <message>
        <source>Shows the live values against time</source>
        <translation>Zeigt die Messwerte über der Zeit</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>&amp;Hilfe</translation>
    </message>
    <message>
        <source>&amp;Tessaline</source>
        <translation>&amp;Tessaline</translation>
    </message>
    <message>
        <source>&amp;QTX Manual</source>
        <translation>QTX-&amp;Handbuch</translation>
    </message>
    <message>
        <source>Shows Tessaline Help Map for the QTX.</source>
        <translation>Zeigt die Tessaline-Hilfe zum QTX.</translation>
    </message>
    <message>
        <source>&amp;About the QTX PC Program</source>
        <translation>Ü&amp;ber das QTX-PC-Programm</translation>
    </message>
    <message>
        <source>Display program information, version number and copyright</source>
        <translation>Programminformation, Versionsnummer und Copyright anzeigen</translation>
    </message>
    <message>
        <source>Standard</source>
        <translation>Standard</translation>
    </message>
    <message>
        <source>Print</source>
        <translation>Drucken</translation>
    </message>
    <message>
        <source>Print the configuration</source>
        <translation>Die Konfiguration drucken</translation>
    </message>
    <message>
        <source>Upload</source>
        <translation>Aus Gerät lesen</translation>
    </message>
    <message>
        <source>Upload configuration</source>
        <translation>Konfiguration aus dem Gerät lesen (Upload)</translation>
    </message>
    <message>
        <source>Download</source>
        <translation>In Gerät schreiben</translation>
    </message>
    <message>
        <source>Download configuration</source>
        <translation>Konfiguration in das Gerät schreiben (Download)</translation>
    </message>
    <message>
        <source>Monitor</source>
        <translation>Beobachten</translation>
    </message>
    <message>
        <source>Monitor process variables</source>
        <translation>Prozessgrößen beobachten</translation>
    </message>
    <message>
        <source>Stop</source>
        <translation>Stopp</translation>
    </message>
    <message>
        <source>Help map</source>
        <translation>Hilfe</translation>
    </message>
    <message>
        <source>%1 opens when the running operation ends.</source>
        <translation>%1 wird geöffnet, sobald der laufende Vorgang endet.</translation>
    </message>
    <message>
        <source>Verified: the device holds every field sent.</source>
        <translation>Verifiziert: Das Gerät enthält jedes gesendete Feld.</translation>
    </message>
    <message>
        <source>Select Com Port</source>
        <translation>COM-Anschluss wählen</translation>
    </message>
    <message>
        <source>The HART cable on COM%1</source>
        <translation>Das HART-Kabel an COM%1</translation>
    </message>
    <message>
        <source>The device on COM%1</source>
        <translation>Das Gerät an COM%1</translation>
    </message>
    <message>
        <source>%1 was removed. It is set up again when it is plugged back in.</source>
        <translation>%1 wurde entfernt. Beim erneuten Einstecken wird er wieder eingerichtet.</translation>
    </message>
    <message>
        <source>The HART cable on COM%1 is back and set up for HART.</source>
        <translation>Das HART-Kabel an COM%1 ist wieder da und für HART eingerichtet.</translation>
    </message>
    <message>
        <source>COM%1 is back.</source>
        <translation>COM%1 ist wieder da.</translation>
    </message>
    <message>
        <source>Poll &amp;Address...</source>
        <translation>Poll-&amp;Adresse...</translation>
    </message>
    <message>
        <source>The device&apos;s poll address on a multidrop loop</source>
        <translation>Die Polladresse des Geräts in einer Multidrop-Schleife</translation>
    </message>
    <message>
        <source>Poll address %1: the next operation looks for the device there.</source>
        <translation>Polladresse %1: Der nächste Vorgang sucht das Gerät dort.</translation>
    </message>
    <message>
        <source>Find &amp;Devices...</source>
        <translation>&amp;Geräte suchen...</translation>
    </message>
    <message>
        <source>List the devices that answer on the loop and choose one</source>
        <translation>Die Geräte auflisten, die in der Schleife antworten, und eines wählen</translation>
    </message>
    <message>
        <source>&amp;Network Device...</source>
        <translation>&amp;Netzwerkgerät...</translation>
    </message>
    <message>
        <source>Reach the device through a HART-IP server instead of a COM port</source>
        <translation>Das Gerät über einen HART-IP-Server statt über einen COM-Anschluss erreichen</translation>
    </message>
    <message>
        <source>%1: the next operation goes there.</source>
        <translation>%1: der nächste Vorgang geht dorthin.</translation>
    </message>
    <message>
        <source>&amp;Fast Profile</source>
        <translation>&amp;Schnelles Profil</translation>
    </message>
    <message>
        <source>A shorter wait after each read, and a known device is not identified twice; writes keep their full wait</source>
        <translation>Kürzere Wartezeit nach jedem Lesen, ein bekanntes Gerät wird nicht zweimal identifiziert; Schreibvorgänge behalten ihre volle Wartezeit</translation>
    </message>
    <message>
        <source>Master &amp;Role</source>
        <translation>Master-&amp;Rolle</translation>
    </message>
    <message>
        <source>Which master this program is on the loop: the primary, or the secondary beside a control system&apos;s HART card</source>
        <translation>Welcher Master dieses Programm in der Schleife ist: der primäre oder der sekundäre neben der HART-Karte eines Leitsystems</translation>
    </message>
    <message>
        <source>&amp;Primary</source>
        <translation>&amp;Primär</translation>
    </message>
    <message>
        <source>&amp;Secondary</source>
        <translation>&amp;Sekundär</translation>
    </message>
    <message>
        <source>Secondary master: each request waits for its turn on the loop.</source>
        <translation>Sekundärer Master: jede Anfrage wartet, bis sie in der Schleife an der Reihe ist.</translation>
    </message>
    <message>
        <source>Primary master.</source>
        <translation>Primärer Master.</translation>
    </message>
    <message>
        <source>HART-IP %1</source>
        <translation>HART-IP %1</translation>
    </message>
    <message>
        <source>no COM port</source>
        <translation>kein COM-Port</translation>
    </message>
    <message>
        <source>%1, poll address %2</source>
        <translation>%1, Poll-Adresse %2</translation>
    </message>
    <message>
        <source>No program to show the manual was found. The manual is at:

%1</source>
        <translation>Es wurde kein Programm gefunden, das das Handbuch anzeigen kann. Das Handbuch liegt hier:

%1</translation>
    </message>
    <message>
        <source>No device answered at poll address %1 (Comms &gt; Poll Address).</source>
        <translation>An Poll-Adresse %1 hat kein Gerät geantwortet (Kommunikation &gt; Poll-Adresse).</translation>
    </message>
    <message>
        <source>&amp;Batch...</source>
        <translation>Se&amp;rien-Inbetriebnahme...</translation>
    </message>
    <message>
        <source>Commissions many devices from a template and a CSV plan, a certificate each</source>
        <translation>Nimmt viele Geräte nach einer Vorlage und einem CSV-Plan in Betrieb, mit einem Zertifikat je Gerät</translation>
    </message>
    <message>
        <source>Nothing was changed, so nothing is written.</source>
        <translation>Nichts wurde geändert, also wird nichts geschrieben.</translation>
    </message>
    <message>
        <source>Command %1: %2</source>
        <translation>Kommando %1: %2</translation>
    </message>
    <message>
        <source>Read back: the device holds every field sent.</source>
        <translation>Zurückgelesen: Das Gerät enthält jedes gesendete Feld.</translation>
    </message>
    <message>
        <source>Must be idle before writing the device.</source>
        <translation>Vor dem Schreiben in das Gerät muss die Leitung frei sein.</translation>
    </message>
</context>
<context>
    <name>MakerDialog</name>
    <message>
        <source>Tessaline</source>
        <translation>Tessaline</translation>
    </message>
</context>
<context>
    <name>OutputPage</name>
    <message>
        <source>Fail &amp;Low (3.6mA)</source>
        <translation>Fehler &amp;niedrig (3,6 mA)</translation>
    </message>
    <message>
        <source>Fail H&amp;igh (23.6mA)</source>
        <translation>Fehler h&amp;och (23,6 mA)</translation>
    </message>
    <message>
        <source>P&amp;rimary variable</source>
        <translation>&amp;Primärgröße</translation>
    </message>
    <message>
        <source>Curre&amp;nt</source>
        <translation>&amp;Strom</translation>
    </message>
    <message>
        <source>Di&amp;splay Toggle (PV / Current)</source>
        <translation>Anzeige &amp;wechselnd (PV / Strom)</translation>
    </message>
    <message>
        <source>P&amp;ercentage</source>
        <translation>Proz&amp;ent</translation>
    </message>
    <message>
        <source>Hint: No fail conditions are active so this setting has no effect.</source>
        <translation>Hinweis: Keine Fehlerbedingung ist aktiv, daher wirkt diese Einstellung nicht.</translation>
    </message>
    <message>
        <source>Output</source>
        <translation>Ausgang</translation>
    </message>
    <message>
        <source>PV &amp;Damping (0-30 secs)</source>
        <translation>PV-Dä&amp;mpfung (0-30 s)</translation>
    </message>
    <message>
        <source>L&amp;ower Range Output Current (mA)</source>
        <translation>Ausgangsstrom am &amp;unteren Bereichsende (mA)</translation>
    </message>
    <message>
        <source>&amp;Upper Range Output Current (mA)</source>
        <translation>Ausgangsstrom am oberen Bere&amp;ichsende (mA)</translation>
    </message>
    <message>
        <source>Failure Mode</source>
        <translation>Fehlerverhalten</translation>
    </message>
    <message>
        <source>Display Mode</source>
        <translation>Anzeigemodus</translation>
    </message>
</context>
<context>
    <name>QObject</name>
    <message>
        <source>Error</source>
        <translation>Fehler</translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>Warnung</translation>
    </message>
    <message>
        <source>Note</source>
        <translation>Hinweis</translation>
    </message>
    <message>
        <source>Configuration check:</source>
        <translation>Konfigurationsprüfung:</translation>
    </message>
    <message>
        <source>Out of conformance range</source>
        <translation>Außerhalb des Konformitätsbereichs</translation>
    </message>
    <message>
        <source>Review changes</source>
        <translation>Änderungen prüfen</translation>
    </message>
    <message>
        <source>The device already holds every field of the form.</source>
        <translation>Das Gerät enthält bereits jedes Feld des Formulars.</translation>
    </message>
    <message>
        <source>The download will change these fields of the device:</source>
        <translation>Das Schreiben in das Gerät ändert diese Felder:</translation>
    </message>
    <message>
        <source>Field</source>
        <translation>Feld</translation>
    </message>
    <message>
        <source>Device</source>
        <translation>Gerät</translation>
    </message>
    <message>
        <source>New</source>
        <translation>Neu</translation>
    </message>
    <message>
        <source>&amp;Download</source>
        <translation>In Gerät sch&amp;reiben</translation>
    </message>
    <message>
        <source>Network Device</source>
        <translation>Netzwerkgerät</translation>
    </message>
    <message>
        <source>A HART-IP server (a gateway or multiplexer) in place of the COM port. HART-IP has no password: use it only on a network you trust. Leave the host empty to use the COM port again.</source>
        <translation>Ein HART-IP-Server (ein Gateway oder Multiplexer) anstelle des COM-Anschlusses. HART-IP hat kein Passwort: nur in einem vertrauenswürdigen Netz verwenden. Den Host leer lassen, um wieder den COM-Anschluss zu verwenden.</translation>
    </message>
    <message>
        <source>UDP</source>
        <translation>UDP</translation>
    </message>
    <message>
        <source>TCP</source>
        <translation>TCP</translation>
    </message>
    <message>
        <source>&amp;Host:</source>
        <translation>&amp;Host:</translation>
    </message>
    <message>
        <source>&amp;Port:</source>
        <translation>&amp;Port:</translation>
    </message>
    <message>
        <source>&amp;Transport:</source>
        <translation>&amp;Transport:</translation>
    </message>
    <message>
        <source>Device: %1</source>
        <translation>Gerät: %1</translation>
    </message>
    <message>
        <source>Changes the download makes</source>
        <translation>Änderungen, die das Schreiben in das Gerät vornimmt</translation>
    </message>
    <message>
        <source>Page</source>
        <translation>Seite</translation>
    </message>
</context>
<context>
    <name>RangePage</name>
    <message>
        <source>E&amp;nable</source>
        <translation>Akti&amp;vieren</translation>
    </message>
    <message>
        <source>Enable under range alarm</source>
        <translation>Alarm bei Bereichsunterschreitung aktivieren</translation>
    </message>
    <message>
        <source>Ena&amp;ble</source>
        <translation>Aktivi&amp;eren</translation>
    </message>
    <message>
        <source>Enable over range alarm</source>
        <translation>Alarm bei Bereichsüberschreitung aktivieren</translation>
    </message>
    <message>
        <source>Enab&amp;led</source>
        <translation>Akt&amp;iviert</translation>
    </message>
    <message>
        <source>Scaling enabled</source>
        <translation>Skalierung aktiviert</translation>
    </message>
    <message>
        <source>Capture Lo&amp;wer Range</source>
        <translation>Anfang er&amp;fassen</translation>
    </message>
    <message>
        <source>Captu&amp;re Upper Range</source>
        <translation>Ende erfasse&amp;n</translation>
    </message>
    <message>
        <source>&amp;Quick Set</source>
        <translation>Schnell&amp;wahl</translation>
    </message>
    <message>
        <source>Input Range</source>
        <translation>Eingangsbereich</translation>
    </message>
    <message>
        <source>L&amp;ower Range Value</source>
        <translation>Messanfan&amp;g</translation>
    </message>
    <message>
        <source>&amp;Upper Range Value</source>
        <translation>&amp;Messende</translation>
    </message>
    <message>
        <source>Alarms</source>
        <translation>Alarme</translation>
    </message>
    <message>
        <source>Un&amp;der Range</source>
        <translation>&amp;Unterer Alarmwert</translation>
    </message>
    <message>
        <source>Ov&amp;er Range</source>
        <translation>&amp;Oberer Alarmwert</translation>
    </message>
    <message>
        <source>Scaling</source>
        <translation>Skalierung</translation>
    </message>
    <message>
        <source>Lower &amp;Scaling Value</source>
        <translation>&amp;Skalierung von</translation>
    </message>
    <message>
        <source>Upper Scal&amp;ing Value</source>
        <translation>Ska&amp;lierung bis</translation>
    </message>
    <message>
        <source>Scaled Mode Displa&amp;y Label</source>
        <translation>&amp;PV-Einheit bei Skalierung</translation>
    </message>
</context>
<context>
    <name>RecordDialog</name>
    <message>
        <source>Commissioning Record</source>
        <translation>Inbetriebnahmeprotokoll</translation>
    </message>
    <message>
        <source>&amp;Device:</source>
        <translation>&amp;Gerät:</translation>
    </message>
    <message>
        <source>&amp;Export PDF...</source>
        <translation>Als &amp;PDF exportieren...</translation>
    </message>
    <message>
        <source>Nothing is recorded yet in %1.</source>
        <translation>In %1 ist noch nichts protokolliert.</translation>
    </message>
    <message>
        <source>D&amp;ays:</source>
        <translation>T&amp;age:</translation>
    </message>
    <message>
        <source>&amp;Technician:</source>
        <translation>&amp;Techniker:</translation>
    </message>
    <message>
        <source>Record entries</source>
        <translation>Einträge des Protokolls</translation>
    </message>
    <message>
        <source>All days</source>
        <translation>Alle Tage</translation>
    </message>
    <message>
        <source>Reading the record...</source>
        <translation>Das Protokoll wird gelesen...</translation>
    </message>
</context>
<context>
    <name>SelectPortDialog</name>
    <message>
        <source>Select Com Port</source>
        <translation>COM-Anschluss wählen</translation>
    </message>
    <message>
        <source>Ports</source>
        <translation>Anschlüsse</translation>
    </message>
</context>
<context>
    <name>TransferPreviewView</name>
    <message>
        <source>Transfer preview</source>
        <translation>Übertragungsverhalten</translation>
    </message>
    <message>
        <source>The loop current for each input of the configuration being edited, with NAMUR NE 43&apos;s measuring and failure bands</source>
        <translation>Der Schleifenstrom für jeden Eingangswert der bearbeiteten Konfiguration, mit dem Mess- und den Ausfallbereichen nach NAMUR NE 43</translation>
    </message>
    <message>
        <source>Input (%1)</source>
        <translation>Eingang (%1)</translation>
    </message>
    <message>
        <source>Loop current (mA)</source>
        <translation>Schleifenstrom (mA)</translation>
    </message>
    <message>
        <source>NE 43 failure</source>
        <translation>NE 43 Ausfall</translation>
    </message>
    <message>
        <source>NE 43 measuring band</source>
        <translation>NE 43 Messbereich</translation>
    </message>
    <message>
        <source>Output</source>
        <translation>Ausgang</translation>
    </message>
    <message>
        <source>Not defined: saturation</source>
        <translation>Nicht festgelegt: Sättigung</translation>
    </message>
    <message>
        <source>Fail current</source>
        <translation>Fehlerstrom</translation>
    </message>
</context>
<context>
    <name>TrendView</name>
    <message>
        <source>Trend of %1</source>
        <translation>Verlauf von %1</translation>
    </message>
    <message>
        <source>%1 against time over the chosen span; point at it to read its values</source>
        <translation>%1 über der Zeit im gewählten Zeitraum; zum Ablesen mit dem Zeiger darauf zeigen</translation>
    </message>
    <message>
        <source>Trend</source>
        <translation>Verlauf</translation>
    </message>
    <message>
        <source>1 minute</source>
        <translation>1 Minute</translation>
    </message>
    <message>
        <source>10 minutes</source>
        <translation>10 Minuten</translation>
    </message>
    <message>
        <source>60 minutes</source>
        <translation>60 Minuten</translation>
    </message>
    <message>
        <source>&amp;Pause</source>
        <translation>&amp;Anhalten</translation>
    </message>
    <message>
        <source>&amp;Log to CSV…</source>
        <translation>In CSV &amp;protokollieren…</translation>
    </message>
    <message>
        <source>Save Pi&amp;cture…</source>
        <translation>&amp;Bild speichern…</translation>
    </message>
    <message>
        <source>Span:</source>
        <translation>Zeitraum:</translation>
    </message>
    <message>
        <source>PV</source>
        <translation>PV</translation>
    </message>
    <message>
        <source>Loop current (mA)</source>
        <translation>Schleifenstrom (mA)</translation>
    </message>
    <message>
        <source>Percent of range (%)</source>
        <translation>Prozent des Bereichs (%)</translation>
    </message>
    <message>
        <source>Point at the chart to read its values.</source>
        <translation>Auf das Diagramm zeigen, um Werte abzulesen.</translation>
    </message>
    <message>
        <source>Missed poll</source>
        <translation>Verpasste Abfrage</translation>
    </message>
    <message>
        <source>Device status changed</source>
        <translation>Gerätestatus geändert</translation>
    </message>
    <message>
        <source>&amp;Resume</source>
        <translation>&amp;Fortsetzen</translation>
    </message>
    <message>
        <source>PV (%1)</source>
        <translation>PV (%1)</translation>
    </message>
    <message>
        <source>missed poll: %1</source>
        <translation>verpasste Abfrage: %1</translation>
    </message>
    <message>
        <source>No reading here.</source>
        <translation>Hier kein Messwert.</translation>
    </message>
    <message>
        <source>   status 0x%1</source>
        <translation>   Status 0x%1</translation>
    </message>
    <message>
        <source>Stop &amp;Log</source>
        <translation>Protokoll &amp;beenden</translation>
    </message>
    <message numerus="yes">
        <source>Logging to %1 (%n row(s))</source>
        <translation>
            <numerusform>Protokolliert in %1 (%n Zeile)</numerusform>
            <numerusform>Protokolliert in %1 (%n Zeilen)</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>TrimmingPage</name>
    <message>
        <source>Point 1 set value</source>
        <translation>Punkt 1 Sollwert</translation>
    </message>
    <message>
        <source>Point 2 set value</source>
        <translation>Punkt 2 Sollwert</translation>
    </message>
    <message>
        <source>Point 1 trim</source>
        <translation>Punkt 1 Abgleich</translation>
    </message>
    <message>
        <source>Point 2 trim</source>
        <translation>Punkt 2 Abgleich</translation>
    </message>
    <message>
        <source>Loop test current (mA)</source>
        <translation>Schleifentest-Strom (mA)</translation>
    </message>
    <message>
        <source>Fact&amp;ory</source>
        <translation>&amp;Werk</translation>
    </message>
    <message>
        <source>Us&amp;er</source>
        <translation>A&amp;nwender</translation>
    </message>
    <message>
        <source>&amp;1</source>
        <translation>&amp;1</translation>
    </message>
    <message>
        <source>One trim point</source>
        <translation>Ein Abgleichpunkt</translation>
    </message>
    <message>
        <source>&amp;2</source>
        <translation>&amp;2</translation>
    </message>
    <message>
        <source>Two trim points</source>
        <translation>Zwei Abgleichpunkte</translation>
    </message>
    <message>
        <source>&amp;Set</source>
        <translation>&amp;Setzen</translation>
    </message>
    <message>
        <source>Set</source>
        <translation>Setzen</translation>
    </message>
    <message>
        <source>Trim Pt 1 </source>
        <translation>Abgl. Pkt 1 </translation>
    </message>
    <message>
        <source>Trim Pt 2</source>
        <translation>Abgl. Pkt 2</translation>
    </message>
    <message>
        <source>Fix Current &amp;Low</source>
        <translation>Strom &amp;niedrig fixieren</translation>
    </message>
    <message>
        <source>Fix Current H&amp;igh</source>
        <translation>Strom &amp;hoch fixieren</translation>
    </message>
    <message>
        <source>Un-Fix C&amp;urrent</source>
        <translation>Strom &amp;freigeben</translation>
    </message>
    <message>
        <source>&amp;Reset</source>
        <translation>Z&amp;urücksetzen</translation>
    </message>
    <message>
        <source>Output Current</source>
        <translation>Ausgangsstrom</translation>
    </message>
    <message>
        <source>Fi&amp;x</source>
        <translation>Fi&amp;xieren</translation>
    </message>
    <message>
        <source>U&amp;nfix</source>
        <translation>Fixierung aufh&amp;eben</translation>
    </message>
    <message>
        <source>Sensor Trim</source>
        <translation>Sensorabgleich</translation>
    </message>
    <message>
        <source>Trimming Points</source>
        <translation>Abgleichpunkte</translation>
    </message>
    <message>
        <source>Trim Points</source>
        <translation>Abgleichpunkte</translation>
    </message>
    <message>
        <source>Set Value</source>
        <translation>Sollwert</translation>
    </message>
    <message>
        <source>Trim</source>
        <translation>Abgleich</translation>
    </message>
    <message>
        <source>Point 1</source>
        <translation>Punkt 1</translation>
    </message>
    <message>
        <source>Point 2</source>
        <translation>Punkt 2</translation>
    </message>
    <message>
        <source>Output Trimming</source>
        <translation>Ausgangsabgleich</translation>
    </message>
    <message>
        <source>Loop Test (mA)</source>
        <translation>Schleifentest (mA)</translation>
    </message>
</context>
</TS>
