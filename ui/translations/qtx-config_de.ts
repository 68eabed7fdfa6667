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
    <message>
        <source>Progress of the transfer</source>
        <translation>Fortschritt der Übertragung</translation>
    </message>
</context>
<context>
    <name>FactoryDialog</name>
    <message>
        <source>Factory Mode Settings</source>
        <translation>Einstellungen im Werksmodus</translation>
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
    <message>
        <source>Progress of the search</source>
        <translation>Fortschritt der Suche</translation>
    </message>
    <message>
        <source>Devices that answered</source>
        <translation>Geräte, die geantwortet haben</translation>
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
        <translation>Nach&amp;richt</translation>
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
    <message>
        <source>Progress of the operation</source>
        <translation>Fortschritt des Vorgangs</translation>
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
        <translation>Poll-Adresse</translation>
    </message>
    <message>
        <source>The device&apos;s poll address on the loop (0 to 63):</source>
        <translation>Die Poll-Adresse des Geräts in der Schleife (0 bis 63):</translation>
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
        <translation>Die Poll-Adresse des Geräts in einer Multidrop-Schleife</translation>
    </message>
    <message>
        <source>Poll address %1: the next operation looks for the device there.</source>
        <translation>Poll-Adresse %1: Der nächste Vorgang sucht das Gerät dort.</translation>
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
    <message>
        <source>For help, open manual</source>
        <translation>Hilfe im Handbuch (F1)</translation>
    </message>
    <message>
        <source>%1 (Ctrl+%2)</source>
        <translation>%1 (Strg+%2)</translation>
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
    <name>Session</name>
    <message>
        <source>upload</source>
        <translation>Lesen aus dem Gerät</translation>
    </message>
    <message>
        <source>download</source>
        <translation>Schreiben in das Gerät</translation>
    </message>
    <message>
        <source>monitoring</source>
        <translation>Beobachtung</translation>
    </message>
    <message>
        <source>search</source>
        <translation>Suche</translation>
    </message>
    <message>
        <source>output trim</source>
        <translation>Ausgangsabgleich</translation>
    </message>
    <message>
        <source>trim reset</source>
        <translation>Zurücksetzen des Abgleichs</translation>
    </message>
    <message>
        <source>setting the device ID</source>
        <translation>Setzen der Geräte-ID</translation>
    </message>
    <message>
        <source>setting the hardware revision</source>
        <translation>Setzen der Hardware-Revision</translation>
    </message>
    <message>
        <source>factory output trim</source>
        <translation>Werks-Ausgangsabgleich</translation>
    </message>
    <message>
        <source>factory trim reset</source>
        <translation>Zurücksetzen des Werksabgleichs</translation>
    </message>
    <message>
        <source>table download</source>
        <translation>Schreiben der Tabelle</translation>
    </message>
    <message>
        <source>trim points download</source>
        <translation>Schreiben der Abgleichpunkte</translation>
    </message>
    <message>
        <source>sensor trim</source>
        <translation>Sensorabgleich</translation>
    </message>
    <message>
        <source>reading the additional status</source>
        <translation>Lesen des erweiterten Status</translation>
    </message>
    <message>
        <source>loop test</source>
        <translation>Schleifentest</translation>
    </message>
    <message>
        <source>quick set</source>
        <translation>Schnelleinstellung</translation>
    </message>
    <message>
        <source>reading the custom curve range</source>
        <translation>Lesen des Kennlinienbereichs</translation>
    </message>
    <message>
        <source>table upload</source>
        <translation>Lesen der Tabelle</translation>
    </message>
    <message>
        <source>range capture</source>
        <translation>Übernahme des Messbereichs</translation>
    </message>
    <message>
        <source>port set-up</source>
        <translation>Einrichten der Schnittstelle</translation>
    </message>
    <message>
        <source>operation</source>
        <translation>Vorgang</translation>
    </message>
    <message>
        <source>no point was written, but the point count may have changed — download the table again</source>
        <translation>kein Punkt wurde geschrieben, aber die Punktzahl kann sich geändert haben — schreiben Sie die Tabelle erneut in das Gerät</translation>
    </message>
    <message>
        <source>the device holds a mixed table — download it again</source>
        <translation>das Gerät enthält eine gemischte Tabelle — schreiben Sie sie erneut in das Gerät</translation>
    </message>
    <message>
        <source>nothing was written: the device&apos;s configuration is unchanged</source>
        <translation>nichts wurde geschrieben: die Konfiguration des Geräts ist unverändert</translation>
    </message>
    <message>
        <source>the device holds a mixed configuration — download it again</source>
        <translation>das Gerät enthält eine gemischte Konfiguration — schreiben Sie sie erneut in das Gerät</translation>
    </message>
    <message>
        <source>the configuration was not read completely</source>
        <translation>die Konfiguration wurde nicht vollständig gelesen</translation>
    </message>
    <message>
        <source>the table was not read completely</source>
        <translation>die Tabelle wurde nicht vollständig gelesen</translation>
    </message>
    <message>
        <source>the device may be partly changed</source>
        <translation>das Gerät ist möglicherweise teilweise geändert</translation>
    </message>
    <message>
        <source>%s: %s</source>
        <translation>%s: %s</translation>
    </message>
    <message>
        <source>Table download complete: %d points.</source>
        <translation>Tabelle in das Gerät geschrieben: %d Punkte.</translation>
    </message>
    <message>
        <source>Table upload complete: %d points.</source>
        <translation>Tabelle aus dem Gerät gelesen: %d Punkte.</translation>
    </message>
    <message>
        <source>%s complete.</source>
        <translation>%s abgeschlossen.</translation>
    </message>
    <message>
        <source>Stopped after point %d of %d</source>
        <translation>Nach Punkt %d von %d angehalten</translation>
    </message>
    <message>
        <source>Monitoring stopped.</source>
        <translation>Beobachtung gestoppt.</translation>
    </message>
    <message>
        <source>%s stopped</source>
        <translation>%s gestoppt</translation>
    </message>
    <message>
        <source>%s failed: %s after point %d of %d</source>
        <translation>%s fehlgeschlagen: %s nach Punkt %d von %d</translation>
    </message>
    <message>
        <source>%s failed: %s</source>
        <translation>%s fehlgeschlagen: %s</translation>
    </message>
    <message>
        <source>Error - device type</source>
        <translation>Fehler – Gerätetyp</translation>
    </message>
    <message>
        <source>Device is not a Tessaline QTX

Detected device:  </source>
        <translation>Das Gerät ist kein Tessaline QTX

Erkanntes Gerät:  </translation>
    </message>
    <message>
        <source>UPLOADING</source>
        <translation>LESE AUS GERÄT</translation>
    </message>
    <message>
        <source>ERROR</source>
        <translation>FEHLER</translation>
    </message>
    <message>
        <source>No custom points !!!</source>
        <translation>Keine Kennlinienpunkte!</translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>Warnung</translation>
    </message>
    <message>
        <source>Device Malfunction.<byte value="xd"/><byte value="xd"/>
Download might not complete successfully<byte value="xd"/>
and device may not take configuration.<byte value="xd"/><byte value="xd"/><byte value="xd"/>Check additional status information.<byte value="xd"/><byte value="xd"/>
Do you wish to continue ?</source>
        <translation>Gerätestörung.<byte value="xd"/><byte value="xd"/>
Das Schreiben in das Gerät wird möglicherweise nicht vollständig abgeschlossen,<byte value="xd"/>
und das Gerät übernimmt die Konfiguration eventuell nicht.<byte value="xd"/><byte value="xd"/><byte value="xd"/>Prüfen Sie den erweiterten Status.<byte value="xd"/><byte value="xd"/>
Möchten Sie fortfahren?</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Fehler</translation>
    </message>
    <message>
        <source>Unable to capture value due to device malfunction.</source>
        <translation>Der Wert kann wegen einer Gerätestörung nicht übernommen werden.</translation>
    </message>
    <message>
        <source>FACTORY OUTPUT TRIMMING</source>
        <translation>WERKS-AUSGANGSABGLEICH</translation>
    </message>
    <message>
        <source>OUTPUT TRIMMING</source>
        <translation>AUSGANGSABGLEICH</translation>
    </message>
    <message>
        <source>Custom Curve</source>
        <translation>Kennlinie</translation>
    </message>
    <message>
        <source>Custom Curve cannot be enabled while Scaling is enabled. Do you want to continue? Doing so will disable Scaling.</source>
        <translation>Die Kennlinie kann nicht aktiviert werden, solange die Skalierung aktiviert ist. Möchten Sie fortfahren? Dabei wird die Skalierung deaktiviert.</translation>
    </message>
    <message>
        <source>Quick Scaling</source>
        <translation>Schnellskalierung</translation>
    </message>
    <message>
        <source>Scaling cannot be enabled while Custom Curve is enabled. Do you want to continue? Doing so will disable Custom Curve.</source>
        <translation>Die Skalierung kann nicht aktiviert werden, solange die Kennlinie aktiviert ist. Möchten Sie fortfahren? Dabei wird die Kennlinie deaktiviert.</translation>
    </message>
    <message>
        <source>Device Error</source>
        <translation>Gerätefehler</translation>
    </message>
    <message>
        <source>Must be idle before creating a file.</source>
        <translation>Vor dem Anlegen einer Datei muss jeder Vorgang beendet sein.</translation>
    </message>
    <message>
        <source>Do you really want to reset to the default configuration ?</source>
        <translation>Möchten Sie wirklich auf die Standardkonfiguration zurücksetzen?</translation>
    </message>
    <message>
        <source>Must be idle before opening a file.</source>
        <translation>Vor dem Öffnen einer Datei muss jeder Vorgang beendet sein.</translation>
    </message>
    <message>
        <source>Unable to open file

%s: %s</source>
        <translation>Die Datei kann nicht geöffnet werden

%s: %s</translation>
    </message>
    <message>
        <source>Unable to open %s: %s</source>
        <translation>%s kann nicht geöffnet werden: %s</translation>
    </message>
    <message>
        <source>The file held only %zu of the %zu bytes of a configuration; the settings beyond them keep their present values.</source>
        <translation>Die Datei enthielt nur %zu der %zu Bytes einer Konfiguration; die Einstellungen dahinter behalten ihre bisherigen Werte.</translation>
    </message>
    <message>
        <source>Unable to save %s: %s</source>
        <translation>%s kann nicht gespeichert werden: %s</translation>
    </message>
    <message>
        <source>Must be idle before saving a file.</source>
        <translation>Vor dem Speichern einer Datei muss jeder Vorgang beendet sein.</translation>
    </message>
    <message>
        <source>Data Error</source>
        <translation>Datenfehler</translation>
    </message>
    <message>
        <source>Sensor Limits = %4.1f to %4.1f %s</source>
        <translation>Sensorgrenzen = %4.1f bis %4.1f %s</translation>
    </message>
    <message>
        <source>Must be idle before quick setting.</source>
        <translation>Vor einer Schnelleinstellung muss jeder Vorgang beendet sein.</translation>
    </message>
    <message>
        <source>Quick set address.</source>
        <translation>Schnelleinstellung.</translation>
    </message>
    <message>
        <source>Please confirm you want to do this ?</source>
        <translation>Bitte bestätigen Sie, dass Sie dies tun möchten.</translation>
    </message>
    <message>
        <source>QUICK SET SCALING</source>
        <translation>SCHNELLEINSTELLUNG SKALIERUNG</translation>
    </message>
    <message>
        <source>Quick set custom curve mode.</source>
        <translation>Schnelleinstellung des Kennlinienmodus.</translation>
    </message>
    <message>
        <source>QUICK SET CC MODE</source>
        <translation>SCHNELLEINSTELLUNG KENNLINIE</translation>
    </message>
    <message>
        <source>Set custom curve range.</source>
        <translation>Kennlinienbereich setzen.</translation>
    </message>
    <message>
        <source>SETTING C.C. RANGE</source>
        <translation>SETZE KENNLINIENBEREICH</translation>
    </message>
    <message>
        <source>READING C.C. RANGE</source>
        <translation>LESE KENNLINIENBEREICH</translation>
    </message>
    <message>
        <source>QUICK SET TRIMMING</source>
        <translation>SCHNELLEINSTELLUNG ABGLEICH</translation>
    </message>
    <message>
        <source>Must be idle before setting device ID.</source>
        <translation>Vor dem Setzen der Geräte-ID muss jeder Vorgang beendet sein.</translation>
    </message>
    <message>
        <source>SETTING DEVICE ID</source>
        <translation>SETZE GERÄTE-ID</translation>
    </message>
    <message>
        <source>SETTING HARDWARE REV</source>
        <translation>SETZE HARDWARE-REVISION</translation>
    </message>
    <message>
        <source>Must be idle before reading additional information.</source>
        <translation>Vor dem Lesen weiterer Informationen muss jeder Vorgang beendet sein.</translation>
    </message>
    <message>
        <source>GETTING ADDIONTAL STATUS</source>
        <translation>LESE ERWEITERTEN STATUS</translation>
    </message>
    <message>
        <source>Device Information</source>
        <translation>Geräteinformation</translation>
    </message>
    <message>
        <source>Must be idle before uploading.</source>
        <translation>Vor dem Lesen aus dem Gerät muss jeder Vorgang beendet sein.</translation>
    </message>
    <message>
        <source>Must be idle before performing search.</source>
        <translation>Vor der Suche muss jeder Vorgang beendet sein.</translation>
    </message>
    <message>
        <source>SEARCHING</source>
        <translation>SUCHE</translation>
    </message>
    <message>
        <source>Must be idle before downloading.</source>
        <translation>Vor dem Schreiben in das Gerät muss jeder Vorgang beendet sein.</translation>
    </message>
    <message>
        <source>Download configuration</source>
        <translation>Konfiguration in Gerät schreiben</translation>
    </message>
    <message>
        <source>Do you really want to do this ?</source>
        <translation>Möchten Sie das wirklich tun?</translation>
    </message>
    <message>
        <source>The configuration comes from a file that held only %zu of %zu bytes; settings it did not hold keep the values shown. Download it anyway ?</source>
        <translation>Die Konfiguration stammt aus einer Datei, die nur %zu von %zu Bytes enthielt; Einstellungen, die sie nicht enthielt, behalten die angezeigten Werte. Trotzdem in das Gerät schreiben?</translation>
    </message>
    <message>
        <source>DOWNLOADING</source>
        <translation>SCHREIBE IN GERÄT</translation>
    </message>
    <message>
        <source>Must be idle before monitoring.</source>
        <translation>Vor der Beobachtung muss jeder Vorgang beendet sein.</translation>
    </message>
    <message>
        <source>MONITORING</source>
        <translation>BEOBACHTUNG</translation>
    </message>
    <message>
        <source>Commissioning Record</source>
        <translation>Inbetriebnahmeprotokoll</translation>
    </message>
    <message>
        <source>The commissioning record could not be written:

</source>
        <translation>Das Inbetriebnahmeprotokoll konnte nicht geschrieben werden:

</translation>
    </message>
    <message>
        <source>IDLE</source>
        <translation>BEREIT</translation>
    </message>
    <message>
        <source>Comms OK</source>
        <translation>Kommunikation OK</translation>
    </message>
    <message>
        <source>No Response</source>
        <translation>Keine Antwort</translation>
    </message>
    <message>
        <source>Communication Error</source>
        <translation>Kommunikationsfehler</translation>
    </message>
    <message>
        <source>Transfer Cancelled.</source>
        <translation>Übertragung abgebrochen.</translation>
    </message>
    <message>
        <source>The device reports %d custom points; a custom table holds at most %d. The table was not read.</source>
        <translation>Das Gerät meldet %d Kennlinienpunkte; eine Kennlinientabelle fasst höchstens %d. Die Tabelle wurde nicht gelesen.</translation>
    </message>
    <message>
        <source>Upload complete.</source>
        <translation>Aus dem Gerät gelesen.</translation>
    </message>
    <message>
        <source>Download complete.</source>
        <translation>In das Gerät geschrieben.</translation>
    </message>
    <message>
        <source>DOWNLOADING TABLE</source>
        <translation>SCHREIBE TABELLE IN GERÄT</translation>
    </message>
    <message>
        <source>A custom table holds 0 to %d points, not %d.</source>
        <translation>Eine Kennlinientabelle fasst 0 bis %d Punkte, nicht %d.</translation>
    </message>
    <message>
        <source>Downloading table</source>
        <translation>Schreibe Tabelle in das Gerät</translation>
    </message>
    <message>
        <source>Upload configuration</source>
        <translation>Konfiguration aus Gerät lesen</translation>
    </message>
    <message>
        <source>Uploading table</source>
        <translation>Lese Tabelle aus dem Gerät</translation>
    </message>
    <message>
        <source>UPLOADING TABLE</source>
        <translation>LESE TABELLE AUS GERÄT</translation>
    </message>
    <message>
        <source>Enter read current</source>
        <translation>Gemessenen Strom eingeben</translation>
    </message>
    <message>
        <source>FIXING CURRENT</source>
        <translation>FIXIERE STROM</translation>
    </message>
    <message>
        <source>TRIMMING CURRENT</source>
        <translation>GLEICHE STROM AB</translation>
    </message>
    <message>
        <source>The value entered is not within the allowable range<byte value="xd"/><byte value="xd"/>
(%.2f to %.2f mA)</source>
        <translation>Der eingegebene Wert liegt nicht im zulässigen Bereich<byte value="xd"/><byte value="xd"/>
(%.2f bis %.2f mA)</translation>
    </message>
    <message>
        <source>Fix current first</source>
        <translation>Zuerst den Strom fixieren</translation>
    </message>
    <message>
        <source>Must be idle before reseting trim values.</source>
        <translation>Vor dem Zurücksetzen der Abgleichwerte muss jeder Vorgang beendet sein.</translation>
    </message>
    <message>
        <source>Do you really want to reset the trimming ?</source>
        <translation>Möchten Sie den Abgleich wirklich zurücksetzen?</translation>
    </message>
    <message>
        <source>RESET TRIM</source>
        <translation>ABGLEICH ZURÜCKSETZEN</translation>
    </message>
    <message>
        <source>Trim 20mA</source>
        <translation>20 mA abgleichen</translation>
    </message>
    <message>
        <source>Trim 4mA</source>
        <translation>4 mA abgleichen</translation>
    </message>
    <message>
        <source>The read value does not match allowable range (18.5 to 21.5mA) .</source>
        <translation>Der gemessene Wert liegt nicht im zulässigen Bereich (18,5 bis 21,5 mA).</translation>
    </message>
    <message>
        <source>The read value does not match allowable range (3.6 to 4.5mA) .</source>
        <translation>Der gemessene Wert liegt nicht im zulässigen Bereich (3,6 bis 4,5 mA).</translation>
    </message>
    <message>
        <source>Fix Current @ 4mA</source>
        <translation>Strom auf 4 mA fixieren</translation>
    </message>
    <message>
        <source>Fix Current @ 20mA</source>
        <translation>Strom auf 20 mA fixieren</translation>
    </message>
    <message>
        <source>RESET FACTORY TRIM</source>
        <translation>WERKSABGLEICH ZURÜCKSETZEN</translation>
    </message>
    <message>
        <source>Must be idle before changing trim mode.</source>
        <translation>Vor dem Ändern der Abgleichart muss jeder Vorgang beendet sein.</translation>
    </message>
    <message>
        <source>Trim Point 1</source>
        <translation>Abgleichpunkt 1</translation>
    </message>
    <message>
        <source>Trim Point 2</source>
        <translation>Abgleichpunkt 2</translation>
    </message>
    <message>
        <source>Adjust input signal to point 1 set value.</source>
        <translation>Stellen Sie das Eingangssignal auf den Sollwert von Punkt 1 ein.</translation>
    </message>
    <message>
        <source>Adjust input signal to point 2 set value.</source>
        <translation>Stellen Sie das Eingangssignal auf den Sollwert von Punkt 2 ein.</translation>
    </message>
    <message>
        <source>TRIMMING POINT 1</source>
        <translation>GLEICHE PUNKT 1 AB</translation>
    </message>
    <message>
        <source>TRIMMING POINT 2</source>
        <translation>GLEICHE PUNKT 2 AB</translation>
    </message>
    <message>
        <source>Must be idle before changing trim points.</source>
        <translation>Vor dem Ändern der Abgleichpunkte muss jeder Vorgang beendet sein.</translation>
    </message>
    <message>
        <source>Must connect to a device first.</source>
        <translation>Zuerst muss ein Gerät verbunden sein.</translation>
    </message>
    <message>
        <source>Trim points are not within configured range.</source>
        <translation>Die Abgleichpunkte liegen nicht im konfigurierten Bereich.</translation>
    </message>
    <message>
        <source>DOWNLOAD TRIM PTS</source>
        <translation>SCHREIBE ABGLEICHPUNKTE</translation>
    </message>
    <message>
        <source>Sensor Upper Range Capture</source>
        <translation>Oberen Messbereichswert übernehmen</translation>
    </message>
    <message>
        <source>Sensor Lower Range Capture</source>
        <translation>Unteren Messbereichswert übernehmen</translation>
    </message>
    <message>
        <source>Adjust sensor input to the upper range value.<byte value="xd"/><byte value="xd"/>
Then press OK.</source>
        <translation>Stellen Sie den Sensoreingang auf den oberen Messbereichswert ein.<byte value="xd"/><byte value="xd"/>
Drücken Sie dann OK.</translation>
    </message>
    <message>
        <source>Adjust sensor input to the lower range value.<byte value="xd"/><byte value="xd"/>
Then press OK.</source>
        <translation>Stellen Sie den Sensoreingang auf den unteren Messbereichswert ein.<byte value="xd"/><byte value="xd"/>
Drücken Sie dann OK.</translation>
    </message>
    <message>
        <source>CAPTURING UPPER RANGE</source>
        <translation>ÜBERNEHME OBEREN MESSBEREICHSWERT</translation>
    </message>
    <message>
        <source>CAPTURING LOWER RANGE</source>
        <translation>ÜBERNEHME UNTEREN MESSBEREICHSWERT</translation>
    </message>
    <message>
        <source>Burst mode: unknown.</source>
        <translation>Burst-Modus: unbekannt.</translation>
    </message>
    <message>
        <source>Burst mode: on</source>
        <translation>Burst-Modus: ein</translation>
    </message>
    <message>
        <source>Burst mode: off</source>
        <translation>Burst-Modus: aus</translation>
    </message>
    <message>
        <source>, command %d</source>
        <translation>, Kommando %d</translation>
    </message>
    <message>
        <source> (heard on the line).</source>
        <translation> (auf der Leitung gehört).</translation>
    </message>
    <message>
        <source> (no burst frame heard; the device does not report its burst mode).</source>
        <translation> (kein Burst-Telegramm gehört; das Gerät meldet seinen Burst-Modus nicht).</translation>
    </message>
    <message>
        <source>The device is in burst mode: command %d about every %.1f s.</source>
        <translation>Das Gerät ist im Burst-Modus: Kommando %d etwa alle %.1f s.</translation>
    </message>
    <message>
        <source>The device is in burst mode: command %d.</source>
        <translation>Das Gerät ist im Burst-Modus: Kommando %d.</translation>
    </message>
    <message>
        <source>Maintenance required: the device works but needs maintenance.</source>
        <translation>Wartungsbedarf: das Gerät arbeitet, braucht aber Wartung.</translation>
    </message>
    <message>
        <source>Device variable alert: a device variable is in alarm or warning.</source>
        <translation>Gerätevariablen-Alarm: eine Gerätevariable ist im Alarm oder in der Warnung.</translation>
    </message>
    <message>
        <source>Critical power failure: the power is becoming too low to keep the device running.</source>
        <translation>Kritischer Spannungsausfall: die Versorgung wird zu gering, um das Gerät zu betreiben.</translation>
    </message>
    <message>
        <source>Failure: measured or control values are invalid through a fault of the device.</source>
        <translation>Ausfall: Mess- oder Stellwerte sind durch einen Fehler des Geräts ungültig.</translation>
    </message>
    <message>
        <source>Out of spec: conditions outside the permitted ones affect the accuracy.</source>
        <translation>Außerhalb der Spezifikation: Bedingungen außerhalb der zulässigen beeinträchtigen die Genauigkeit.</translation>
    </message>
    <message>
        <source>Function check: values are invalid for a while, as checks are performed.</source>
        <translation>Funktionskontrolle: die Werte sind vorübergehend ungültig, da Prüfungen laufen.</translation>
    </message>
    <message>
        <source>A device variable is simulated.</source>
        <translation>Eine Gerätevariable wird simuliert.</translation>
    </message>
    <message>
        <source>The non-volatile memory is defective.</source>
        <translation>Der nichtflüchtige Speicher ist defekt.</translation>
    </message>
    <message>
        <source>The volatile memory is defective.</source>
        <translation>Der flüchtige Speicher ist defekt.</translation>
    </message>
    <message>
        <source>A watchdog reset was executed.</source>
        <translation>Ein Watchdog-Reset wurde ausgeführt.</translation>
    </message>
    <message>
        <source>The power supply is out of range.</source>
        <translation>Die Versorgungsspannung liegt außerhalb des Bereichs.</translation>
    </message>
    <message>
        <source>The environmental conditions are out of range.</source>
        <translation>Die Umgebungsbedingungen liegen außerhalb des Bereichs.</translation>
    </message>
    <message>
        <source>The electronics are defective.</source>
        <translation>Die Elektronik ist defekt.</translation>
    </message>
    <message>
        <source>The device configuration is locked.</source>
        <translation>Die Gerätekonfiguration ist gesperrt.</translation>
    </message>
    <message>
        <source>A status is simulated.</source>
        <translation>Ein Status wird simuliert.</translation>
    </message>
    <message>
        <source>A discrete variable is simulated.</source>
        <translation>Eine diskrete Variable wird simuliert.</translation>
    </message>
    <message>
        <source>Event notifications overflowed.</source>
        <translation>Die Ereignismeldungen sind übergelaufen.</translation>
    </message>
    <message>
        <source>The list of sub-devices changed.</source>
        <translation>Die Liste der Untergeräte hat sich geändert.</translation>
    </message>
    <message>
        <source>A duplicate master was detected.</source>
        <translation>Ein doppelter Master wurde erkannt.</translation>
    </message>
    <message>
        <source>A sub-device does not match.</source>
        <translation>Ein Untergerät passt nicht.</translation>
    </message>
    <message>
        <source>Sub-devices with the same ID were found.</source>
        <translation>Untergeräte mit derselben ID wurden gefunden.</translation>
    </message>
    <message>
        <source>Stale data was reported.</source>
        <translation>Veraltete Daten wurden gemeldet.</translation>
    </message>
    <message>
        <source>The radio capacity was denied.</source>
        <translation>Die Funkkapazität wurde verweigert.</translation>
    </message>
    <message>
        <source>failure</source>
        <translation>Ausfall</translation>
    </message>
    <message>
        <source>function check</source>
        <translation>Funktionskontrolle</translation>
    </message>
    <message>
        <source>out of spec</source>
        <translation>außerhalb der Spezifikation</translation>
    </message>
    <message>
        <source>maintenance required</source>
        <translation>Wartungsbedarf</translation>
    </message>
    <message>
        <source>good</source>
        <translation>gut</translation>
    </message>
    <message>
        <source>Standardized status %zu, bit %d (reserved).</source>
        <translation>Standardisierter Status %zu, Bit %d (reserviert).</translation>
    </message>
    <message>
        <source>The stored serial port (COM%d) is not currently available. Do you want to select another serial port?</source>
        <translation>Die gespeicherte serielle Schnittstelle (COM%d) ist zurzeit nicht verfügbar. Möchten Sie eine andere serielle Schnittstelle wählen?</translation>
    </message>
    <message>
        <source>The stored serial port (COM%d) is not currently present on the system. Do you want to select another serial port?</source>
        <translation>Die gespeicherte serielle Schnittstelle (COM%d) ist zurzeit nicht im System vorhanden. Möchten Sie eine andere serielle Schnittstelle wählen?</translation>
    </message>
    <message>
        <source>Please select a com port.

If the OK button is grayed out, this indicates that the selected port is unavailable for this application because another resource is currently using it</source>
        <translation>Bitte wählen Sie eine COM-Schnittstelle.

Ist die Schaltfläche OK ausgegraut, steht die gewählte Schnittstelle diesem Programm nicht zur Verfügung, weil ein anderes Programm sie gerade benutzt.</translation>
    </message>
    <message>
        <source>There are no COM ports available on this machine.
The configuration opening, modifying, and saving facilities are still available</source>
        <translation>Auf diesem Rechner ist keine COM-Schnittstelle verfügbar.
Konfigurationen lassen sich weiterhin öffnen, ändern und speichern.</translation>
    </message>
    <message>
        <source>linear</source>
        <translation>linear</translation>
    </message>
    <message>
        <source>square root</source>
        <translation>radizierend</translation>
    </message>
    <message>
        <source>Poll address</source>
        <translation>Poll-Adresse</translation>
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
        <source>Revisions</source>
        <translation>Revisionen</translation>
    </message>
    <message>
        <source>universal %d, device %d, software %d, hardware %d</source>
        <translation>universell %d, Gerät %d, Software %d, Hardware %d</translation>
    </message>
    <message>
        <source>Tag</source>
        <translation>Messstellenkennzeichen</translation>
    </message>
    <message>
        <source>Long tag</source>
        <translation>Langes Kennzeichen</translation>
    </message>
    <message>
        <source>Descriptor</source>
        <translation>Beschreibung</translation>
    </message>
    <message>
        <source>Message</source>
        <translation>Nachricht</translation>
    </message>
    <message>
        <source>Date</source>
        <translation>Datum</translation>
    </message>
    <message>
        <source>PV</source>
        <translation>PV</translation>
    </message>
    <message>
        <source>Loop current</source>
        <translation>Schleifenstrom</translation>
    </message>
    <message>
        <source>Percent of range</source>
        <translation>Prozent des Messbereichs</translation>
    </message>
    <message>
        <source>Range</source>
        <translation>Bereich</translation>
    </message>
    <message>
        <source>%s to %s %s</source>
        <translation>%s bis %s %s</translation>
    </message>
    <message>
        <source>Damping</source>
        <translation>Dämpfung</translation>
    </message>
    <message>
        <source>Transfer function</source>
        <translation>Übertragungsfunktion</translation>
    </message>
    <message>
        <source>Write protected</source>
        <translation>Schreibgeschützt</translation>
    </message>
    <message>
        <source>yes</source>
        <translation>ja</translation>
    </message>
    <message>
        <source>no</source>
        <translation>nein</translation>
    </message>
    <message>
        <source>Locked</source>
        <translation>Gesperrt</translation>
    </message>
    <message>
        <source>Final assembly number</source>
        <translation>Endmontagenummer</translation>
    </message>
    <message>
        <source>Additional status</source>
        <translation>Erweiterter Status</translation>
    </message>
    <message>
        <source>none</source>
        <translation>keiner</translation>
    </message>
    <message>
        <source>Status (NE 107)</source>
        <translation>Status (NE 107)</translation>
    </message>
    <message>
        <source>Device status</source>
        <translation>Gerätestatus</translation>
    </message>
    <message>
        <source>Standardized status</source>
        <translation>Standardisierter Status</translation>
    </message>
    <message>
        <source>(none)</source>
        <translation>(keine)</translation>
    </message>
    <message>
        <source>%s: &quot;%s&quot; is not a number</source>
        <translation>%s: „%s“ ist keine Zahl</translation>
    </message>
    <message>
        <source>loopCurrentMode: a HART %d device&apos;s current follows its poll address; nothing was sent.</source>
        <translation>loopCurrentMode: bei einem HART-%d-Gerät folgt der Strom seiner Poll-Adresse; nichts wurde gesendet.</translation>
    </message>
    <message>
        <source>longTag: a HART %d device has no long tag; nothing was sent.</source>
        <translation>longTag: ein HART-%d-Gerät hat kein langes Messstellenkennzeichen; nichts wurde gesendet.</translation>
    </message>
    <message>
        <source>The device did not tell its range (command 15), so it cannot be changed; nothing was sent.</source>
        <translation>Das Gerät hat seinen Messbereich nicht gemeldet (Kommando 15), daher kann er nicht geändert werden; nichts wurde gesendet.</translation>
    </message>
    <message>
        <source>The device did not tell its tag, descriptor and date (command 13), so they cannot be changed; nothing was sent.</source>
        <translation>Das Gerät hat Messstellenkennzeichen, Beschreibung und Datum nicht gemeldet (Kommando 13), daher können sie nicht geändert werden; nichts wurde gesendet.</translation>
    </message>
    <message>
        <source>The device is write-protected; nothing was sent.</source>
        <translation>Das Gerät ist schreibgeschützt; nichts wurde gesendet.</translation>
    </message>
    <message>
        <source>command %d is not supported by this device</source>
        <translation>Kommando %d wird von diesem Gerät nicht unterstützt</translation>
    </message>
    <message>
        <source>taken</source>
        <translation>übernommen</translation>
    </message>
    <message>
        <source>The device could not be read, so nothing was sent: </source>
        <translation>Das Gerät konnte nicht gelesen werden, daher wurde nichts gesendet: </translation>
    </message>
    <message>
        <source>the configuration changed while this session ran: another master wrote to it (change counter %d as found, %d as left, %d write of ours)</source>
        <translation>die Konfiguration hat sich während dieser Sitzung geändert: ein anderer Master hat sie geschrieben (Änderungszähler %d vorgefunden, %d hinterlassen, %d Schreibvorgang von uns)</translation>
    </message>
    <message>
        <source>the configuration changed while this session ran: another master wrote to it (change counter %d as found, %d as left, %d writes of ours)</source>
        <translation>die Konfiguration hat sich während dieser Sitzung geändert: ein anderer Master hat sie geschrieben (Änderungszähler %d vorgefunden, %d hinterlassen, %d Schreibvorgänge von uns)</translation>
    </message>
    <message>
        <source>done before</source>
        <translation>bereits erledigt</translation>
    </message>
    <message>
        <source>device ID </source>
        <translation>Geräte-ID </translation>
    </message>
    <message>
        <source> did not answer at any poll address from 0 to 63</source>
        <translation> hat an keiner Poll-Adresse von 0 bis 63 geantwortet</translation>
    </message>
    <message>
        <source>the device at poll address </source>
        <translation>das Gerät an Poll-Adresse </translation>
    </message>
    <message>
        <source> is not a QTX (device type </source>
        <translation> ist kein QTX (Gerätetyp </translation>
    </message>
    <message>
        <source> is not a QTX: </source>
        <translation> ist kein QTX: </translation>
    </message>
    <message>
        <source>the device could not be read: </source>
        <translation>das Gerät konnte nicht gelesen werden: </translation>
    </message>
    <message>
        <source>holds its row</source>
        <translation>enthält seine Zeile</translation>
    </message>
    <message>
        <source>the download failed: </source>
        <translation>das Schreiben in das Gerät ist fehlgeschlagen: </translation>
    </message>
    <message>
        <source>the loop check failed its tolerance</source>
        <translation>die Schleifenprüfung hat ihre Toleranz verfehlt</translation>
    </message>
    <message>
        <source>the loop check did not complete: </source>
        <translation>die Schleifenprüfung wurde nicht abgeschlossen: </translation>
    </message>
    <message>
        <source>No device answered at poll address %d, so nothing was downloaded: %s</source>
        <translation>An Poll-Adresse %d hat kein Gerät geantwortet, daher wurde nichts in das Gerät geschrieben: %s</translation>
    </message>
    <message>
        <source>No device answered at poll address %d, so nothing was downloaded.</source>
        <translation>An Poll-Adresse %d hat kein Gerät geantwortet, daher wurde nichts in das Gerät geschrieben.</translation>
    </message>
    <message>
        <source>The device could not be read, so nothing was downloaded: </source>
        <translation>Das Gerät konnte nicht gelesen werden, daher wurde nichts in das Gerät geschrieben: </translation>
    </message>
    <message>
        <source>Stopped.</source>
        <translation>Angehalten.</translation>
    </message>
    <message>
        <source>Verified: the device holds every field sent.</source>
        <translation>Verifiziert: Das Gerät enthält jedes gesendete Feld.</translation>
    </message>
    <message>
        <source>%s: sent %s, it holds %s</source>
        <translation>%s: gesendet %s, es enthält %s</translation>
    </message>
    <message>
        <source>The device did not take every field sent:
</source>
        <translation>Das Gerät hat nicht jedes gesendete Feld übernommen:
</translation>
    </message>
    <message>
        <source>The configuration could not be read back, so the download is not verified: </source>
        <translation>Die Konfiguration konnte nicht zurückgelesen werden, daher ist das Schreiben nicht geprüft: </translation>
    </message>
    <message>
        <source>The device at poll address </source>
        <translation>Das Gerät an Poll-Adresse </translation>
    </message>
    <message>
        <source> is on a multidrop loop: its current is fixed at 4 mA and cannot be driven (response code 11). Nothing was sent.</source>
        <translation> ist in einer Multidrop-Schleife: sein Strom ist auf 4 mA festgelegt und kann nicht vorgegeben werden (Antwortcode 11). Nichts wurde gesendet.</translation>
    </message>
    <message>
        <source>The fixed current could not be let go: </source>
        <translation>Der feste Strom konnte nicht aufgehoben werden: </translation>
    </message>
    <message>
        <source>The device refuses to fix its current (response code 11): it is on a multidrop loop, where its current stays at 4 mA.</source>
        <translation>Das Gerät verweigert das Festsetzen seines Stroms (Antwortcode 11): es ist in einer Multidrop-Schleife, in der sein Strom bei 4 mA bleibt.</translation>
    </message>
    <message>
        <source>The loop check failed: </source>
        <translation>Die Schleifenprüfung ist fehlgeschlagen: </translation>
    </message>
    <message>
        <source>The meter: </source>
        <translation>Das Messgerät: </translation>
    </message>
    <message>
        <source>At </source>
        <translation>Bei </translation>
    </message>
    <message>
        <source>, the meter: </source>
        <translation>, das Messgerät: </translation>
    </message>
    <message>
        <source>While trimming, the meter: </source>
        <translation>Beim Abgleich, das Messgerät: </translation>
    </message>
    <message>
        <source>The value entered is not within the allowable range<byte value="xd"/><byte value="xd"/>
(</source>
        <translation>Der eingegebene Wert liegt nicht im zulässigen Bereich<byte value="xd"/><byte value="xd"/>
(</translation>
    </message>
    <message>
        <source>Set sensor trimming value to within range.</source>
        <translation>Setzen Sie den Sensorabgleichwert in den Bereich.</translation>
    </message>
    <message>
        <source>Check trim points.</source>
        <translation>Prüfen Sie die Abgleichpunkte.</translation>
    </message>
    <message>
        <source>Incorrect fix value.</source>
        <translation>Falscher fester Wert.</translation>
    </message>
    <message>
        <source>Custom curve upper range out of limits.<byte value="xd"/>(Limits are %.0f to %.0f).</source>
        <translation>Oberer Kennlinienbereich außerhalb der Grenzen.<byte value="xd"/>(Grenzen sind %.0f bis %.0f).</translation>
    </message>
    <message>
        <source>Custom curve lower range out of limits.<byte value="xd"/>(Limits are %.0f to %.0f).</source>
        <translation>Unterer Kennlinienbereich außerhalb der Grenzen.<byte value="xd"/>(Grenzen sind %.0f bis %.0f).</translation>
    </message>
    <message>
        <source>Custom curve upper range and custom curve lower range can&apos;t be set equal to each other.</source>
        <translation>Oberer und unterer Kennlinienbereich dürfen nicht gleich sein.</translation>
    </message>
    <message>
        <source>Setting Error</source>
        <translation>Einstellungsfehler</translation>
    </message>
    <message>
        <source>The Custom Curve feature is disabled while the Scaling feature is enabled. Since both are scaling features used to manipulate the appearance of your process variable, only one of these features may be enabled at a time.</source>
        <translation>Die Kennlinie ist gesperrt, solange die Skalierung aktiviert ist. Da beide die Darstellung der Prozessgröße umrechnen, darf nur eine von beiden aktiviert sein.</translation>
    </message>
    <message>
        <source>Line %d of the pasted rows can be read two ways: the comma separates the values and is the decimal comma here. Copy the rows with tabs or semicolons between X and Y.</source>
        <translation>Zeile %d der eingefügten Zeilen lässt sich zweifach lesen: das Komma trennt die Werte und ist hier auch das Dezimalkomma. Kopieren Sie die Zeilen mit Tabulatoren oder Semikolons zwischen X und Y.</translation>
    </message>
    <message>
        <source>Line %d of the pasted rows is not an X and a Y value.</source>
        <translation>Zeile %d der eingefügten Zeilen ist kein X- und Y-Wert.</translation>
    </message>
    <message>
        <source>Minimum allowed input span must be &gt;= %0.1fms</source>
        <translation>Die kleinste zulässige Eingangsspanne muss &gt;= %0.1f ms sein</translation>
    </message>
    <message>
        <source>Minimum allowed input span must be &gt;= %0.2fHz</source>
        <translation>Die kleinste zulässige Eingangsspanne muss &gt;= %0.2f Hz sein</translation>
    </message>
    <message>
        <source>Minimum allowed input span must be &gt;= %.2fHz</source>
        <translation>Die kleinste zulässige Eingangsspanne muss &gt;= %.2f Hz sein</translation>
    </message>
    <message>
        <source>Upper range value is out of limits.</source>
        <translation>Der obere Messbereichswert liegt außerhalb der Grenzen.</translation>
    </message>
    <message>
        <source>Lower range value is out of limits.</source>
        <translation>Der untere Messbereichswert liegt außerhalb der Grenzen.</translation>
    </message>
    <message>
        <source>Over range alarm is out of limits.</source>
        <translation>Der Alarm bei Bereichsüberschreitung liegt außerhalb der Grenzen.</translation>
    </message>
    <message>
        <source>Under range alarm is out of limits.</source>
        <translation>Der Alarm bei Bereichsunterschreitung liegt außerhalb der Grenzen.</translation>
    </message>
    <message>
        <source>Upper scaling value and lower scaling value can&apos;t be set equal to each other.</source>
        <translation>Oberer und unterer Skalierungswert dürfen nicht gleich sein.</translation>
    </message>
    <message>
        <source>The Scaling feature is disabled while the Custom Curve feature is enabled. Since both are scaling features used to manipulate the appearance of your process variable, only one of these features may be enabled at a time.</source>
        <translation>Die Skalierung ist gesperrt, solange die Kennlinie aktiviert ist. Da beide die Darstellung der Prozessgröße umrechnen, darf nur eine von beiden aktiviert sein.</translation>
    </message>
    <message>
        <source>To invert the relationship between input and output, reverse the input, not the output</source>
        <translation>Um das Verhältnis von Eingang und Ausgang umzukehren, vertauschen Sie den Eingang, nicht den Ausgang</translation>
    </message>
    <message>
        <source>The minimum span must be %0.1f or more</source>
        <translation>Die kleinste Spanne muss %0.1f oder mehr betragen</translation>
    </message>
    <message>
        <source>Output zero current value is out of limits.<byte value="xd"/>Allowable range = 3.8mA to 17.6mA</source>
        <translation>Der Ausgangsstrom am Nullpunkt liegt außerhalb der Grenzen.<byte value="xd"/>Zulässiger Bereich = 3,8 mA bis 17,6 mA</translation>
    </message>
    <message>
        <source>Output full current value is out of limits<byte value="xd"/>Allowable range = 7.8mA to 21.6mA.</source>
        <translation>Der Ausgangsstrom am Endwert liegt außerhalb der Grenzen.<byte value="xd"/>Zulässiger Bereich = 7,8 mA bis 21,6 mA.</translation>
    </message>
    <message>
        <source>Output damping value is out of limits (0-30s).</source>
        <translation>Die Ausgangsdämpfung liegt außerhalb der Grenzen (0–30 s).</translation>
    </message>
    <message>
        <source>Hysteresis value set to minimum value.</source>
        <translation>Hysterese auf den kleinsten Wert gesetzt.</translation>
    </message>
    <message>
        <source>Hysteresis value set to maximum value.</source>
        <translation>Hysterese auf den größten Wert gesetzt.</translation>
    </message>
    <message>
        <source>Threshold value set to minimum value.</source>
        <translation>Schwelle auf den kleinsten Wert gesetzt.</translation>
    </message>
    <message>
        <source>Threshold value set to maximum value.</source>
        <translation>Schwelle auf den größten Wert gesetzt.</translation>
    </message>
    <message>
        <source>Timeout period set to minimum value (%0.1fs).</source>
        <translation>Zeitüberschreitung auf den kleinsten Wert gesetzt (%0.1f s).</translation>
    </message>
    <message>
        <source>Timeout period set to maximum value (%0.1fs).</source>
        <translation>Zeitüberschreitung auf den größten Wert gesetzt (%0.1f s).</translation>
    </message>
    <message>
        <source>Maximum Measureable<byte value="xd"/><byte value="xd"/>
Frequency = %.2f Hz</source>
        <translation>Höchste messbare<byte value="xd"/><byte value="xd"/>
Frequenz = %.2f Hz</translation>
    </message>
    <message>
        <source>AC/DC mode error. Mode set to DC.</source>
        <translation>AC/DC-Modusfehler. Modus auf DC gesetzt.</translation>
    </message>
    <message>
        <source>Sensor limits reset</source>
        <translation>Sensorgrenzen zurückgesetzt</translation>
    </message>
    <message>
        <source>PV Range Adjusted to limits</source>
        <translation>PV-Messbereich an die Grenzen angepasst</translation>
    </message>
    <message>
        <source>Low Alarm Adjusted to Limit</source>
        <translation>Unterer Alarm an die Grenze angepasst</translation>
    </message>
    <message>
        <source>High Alarm Adjusted to Limit</source>
        <translation>Oberer Alarm an die Grenze angepasst</translation>
    </message>
    <message>
        <source>Output range adjusted to 4 - 20mA</source>
        <translation>Ausgangsbereich auf 4–20 mA angepasst</translation>
    </message>
    <message>
        <source>Output damping set to 0 seconds</source>
        <translation>Ausgangsdämpfung auf 0 Sekunden gesetzt</translation>
    </message>
    <message>
        <source>Input threshold set to maximum</source>
        <translation>Eingangsschwelle auf den Höchstwert gesetzt</translation>
    </message>
    <message>
        <source>Input hysteresis set to maximum</source>
        <translation>Eingangshysterese auf den Höchstwert gesetzt</translation>
    </message>
    <message>
        <source>Input hysteresis set to minimum</source>
        <translation>Eingangshysterese auf den Mindestwert gesetzt</translation>
    </message>
    <message>
        <source>Input timeout period set to maximum</source>
        <translation>Eingangs-Zeitüberschreitung auf den Höchstwert gesetzt</translation>
    </message>
    <message>
        <source>Input timeout period set to minimum</source>
        <translation>Eingangs-Zeitüberschreitung auf den Mindestwert gesetzt</translation>
    </message>
    <message>
        <source>Display Mode set to display PV</source>
        <translation>Anzeigemodus auf PV-Anzeige gesetzt</translation>
    </message>
    <message>
        <source>Min Debounce set to default value</source>
        <translation>Mindest-Entprellzeit auf den Standardwert gesetzt</translation>
    </message>
    <message>
        <source>Jan</source>
        <translation>Jan</translation>
    </message>
    <message>
        <source>Feb</source>
        <translation>Feb</translation>
    </message>
    <message>
        <source>Mar</source>
        <translation>Mär</translation>
    </message>
    <message>
        <source>Apr</source>
        <translation>Apr</translation>
    </message>
    <message>
        <source>May</source>
        <translation>Mai</translation>
    </message>
    <message>
        <source>Jun</source>
        <translation>Jun</translation>
    </message>
    <message>
        <source>Jul</source>
        <translation>Jul</translation>
    </message>
    <message>
        <source>Aug</source>
        <translation>Aug</translation>
    </message>
    <message>
        <source>Sep</source>
        <translation>Sep</translation>
    </message>
    <message>
        <source>Oct</source>
        <translation>Okt</translation>
    </message>
    <message>
        <source>Nov</source>
        <translation>Nov</translation>
    </message>
    <message>
        <source>Dec</source>
        <translation>Dez</translation>
    </message>
    <message>
        <source>Unknown</source>
        <translation>Unbekannt</translation>
    </message>
    <message>
        <source>Device ID = %ld</source>
        <translation>Geräte-ID = %ld</translation>
    </message>
    <message>
        <source>Device OK</source>
        <translation>Gerät OK</translation>
    </message>
    <message>
        <source>Device Malfunction</source>
        <translation>Gerätestörung</translation>
    </message>
    <message>
        <source>Configuration Changed</source>
        <translation>Konfiguration geändert</translation>
    </message>
    <message>
        <source>Cold Start</source>
        <translation>Kaltstart</translation>
    </message>
    <message>
        <source>More Status Available</source>
        <translation>Weiterer Status verfügbar</translation>
    </message>
    <message>
        <source>Output Fixed</source>
        <translation>Ausgang festgesetzt</translation>
    </message>
    <message>
        <source>Output Saturated</source>
        <translation>Ausgang gesättigt</translation>
    </message>
    <message>
        <source>PV Out Of Limits</source>
        <translation>PV außerhalb der Grenzen</translation>
    </message>
    <message>
        <source>Mode: Frequency</source>
        <translation>Modus: Frequenz</translation>
    </message>
    <message>
        <source>Mode: Period</source>
        <translation>Modus: Periode</translation>
    </message>
    <message>
        <source>Mode: Pulse Width High</source>
        <translation>Modus: Impulsbreite High</translation>
    </message>
    <message>
        <source>Mode: Pulse Width Low</source>
        <translation>Modus: Impulsbreite Low</translation>
    </message>
    <message>
        <source>Mode: Contact Closure</source>
        <translation>Modus: Kontaktschluss</translation>
    </message>
    <message>
        <source>Sensor Input %s : %.2f %s</source>
        <translation>Sensoreingang %s : %.2f %s</translation>
    </message>
    <message>
        <source>Sensor Input %s : %f %s</source>
        <translation>Sensoreingang %s : %f %s</translation>
    </message>
    <message>
        <source>Sensor Input %s : %.1f %s</source>
        <translation>Sensoreingang %s : %.1f %s</translation>
    </message>
    <message>
        <source>Damping : %2.1f Secs</source>
        <translation>Dämpfung : %2.1f s</translation>
    </message>
    <message>
        <source>Output Scale : %2.1f to %2.1f mA</source>
        <translation>Ausgangsbereich : %2.1f bis %2.1f mA</translation>
    </message>
    <message>
        <source>Fail High (%.1fmA)</source>
        <translation>Fehlerstrom hoch (%.1f mA)</translation>
    </message>
    <message>
        <source>Fail Low (%.1fmA)</source>
        <translation>Fehlerstrom niedrig (%.1f mA)</translation>
    </message>
    <message>
        <source>Scaling: Enabled</source>
        <translation>Skalierung: aktiviert</translation>
    </message>
    <message>
        <source>Scaling URV : %.2f %.5s</source>
        <translation>Skalierung URV : %.2f %.5s</translation>
    </message>
    <message>
        <source>Scaling LRV : %.2f %.5s</source>
        <translation>Skalierung LRV : %.2f %.5s</translation>
    </message>
    <message>
        <source>Custom Curve Enabled</source>
        <translation>Kennlinie aktiviert</translation>
    </message>
    <message>
        <source>Custom Curve URV : %.2f %.5s</source>
        <translation>Kennlinie URV : %.2f %.5s</translation>
    </message>
    <message>
        <source>Custom Curve LRV : %.2f %.5s</source>
        <translation>Kennlinie LRV : %.2f %.5s</translation>
    </message>
    <message>
        <source>ERROR: Calib Data Lost</source>
        <translation>FEHLER: Kalibrierdaten verloren</translation>
    </message>
    <message>
        <source>Calibration Data Sum OK</source>
        <translation>Prüfsumme der Kalibrierdaten OK</translation>
    </message>
    <message>
        <source>ERROR: Config Data Lost</source>
        <translation>FEHLER: Konfigurationsdaten verloren</translation>
    </message>
    <message>
        <source>Config Data Sum OK</source>
        <translation>Prüfsumme der Konfigurationsdaten OK</translation>
    </message>
    <message>
        <source>ERROR: Calib Data Incorrect</source>
        <translation>FEHLER: Kalibrierdaten falsch</translation>
    </message>
    <message>
        <source>ERROR: Config Data Incorrect</source>
        <translation>FEHLER: Konfigurationsdaten falsch</translation>
    </message>
    <message>
        <source>ERROR: Blank EEPROM</source>
        <translation>FEHLER: EEPROM leer</translation>
    </message>
    <message>
        <source>ERROR: Incorrect Mode,</source>
        <translation>FEHLER: Falscher Modus,</translation>
    </message>
    <message>
        <source>ERROR: Bad range,</source>
        <translation>FEHLER: Ungültiger Messbereich,</translation>
    </message>
    <message>
        <source>ERROR: Bad address,</source>
        <translation>FEHLER: Ungültige Adresse,</translation>
    </message>
    <message>
        <source>ERROR: Bad output range,</source>
        <translation>FEHLER: Ungültiger Ausgangsbereich,</translation>
    </message>
    <message>
        <source>ERROR: Bad output trim,</source>
        <translation>FEHLER: Ungültiger Ausgangsabgleich,</translation>
    </message>
    <message>
        <source>ERROR: Incorrect display mode,</source>
        <translation>FEHLER: Falscher Anzeigemodus,</translation>
    </message>
    <message>
        <source>WARNING: No Input.</source>
        <translation>WARNUNG: Kein Eingangssignal.</translation>
    </message>
    <message>
        <source>WARNING: Input Frequency too high.</source>
        <translation>WARNUNG: Eingangsfrequenz zu hoch.</translation>
    </message>
    <message>
        <source>WARNING: Alarm Condition.</source>
        <translation>WARNUNG: Alarmzustand.</translation>
    </message>
    <message>
        <source>WARNING: Negative PV.</source>
        <translation>WARNUNG: Negative PV.</translation>
    </message>
    <message>
        <source>Software (firmware) Rev. : %d<byte value="xd"/><byte value="xd"/>
Hardware Revision : %d<byte value="xd"/><byte value="xd"/>
</source>
        <translation>Software-(Firmware-)Rev. : %d<byte value="xd"/><byte value="xd"/>
Hardware-Revision : %d<byte value="xd"/><byte value="xd"/>
</translation>
    </message>
    <message>
        <source>Error Incorrect Value</source>
        <translation>Fehler: Falscher Wert</translation>
    </message>
    <message>
        <source>The configuration was not read completely; downloading will write the values shown.</source>
        <translation>Die Konfiguration wurde nicht vollständig gelesen; beim Schreiben in das Gerät werden die angezeigten Werte geschrieben.</translation>
    </message>
    <message>
        <source>An operation is running. Stop it and close? The device may keep part of the new configuration.</source>
        <translation>Ein Vorgang läuft. Anhalten und schließen? Das Gerät behält möglicherweise einen Teil der neuen Konfiguration.</translation>
    </message>
    <message>
        <source>An operation is running. Stop it and close? It only reads the device, which stays as it was.</source>
        <translation>Ein Vorgang läuft. Anhalten und schließen? Er liest nur aus dem Gerät, das bleibt, wie es war.</translation>
    </message>
    <message>
        <source>row </source>
        <translation>Zeile </translation>
    </message>
    <message>
        <source>column </source>
        <translation>Spalte </translation>
    </message>
    <message>
        <source>the plan has no rows: a header and a row per device</source>
        <translation>der Plan hat keine Zeilen: eine Kopfzeile und eine Zeile je Gerät</translation>
    </message>
    <message>
        <source>the column is named twice</source>
        <translation>die Spalte ist doppelt benannt</translation>
    </message>
    <message>
        <source>a download stamps the day it writes; a plan cannot set the date</source>
        <translation>das Schreiben in das Gerät setzt den Tag, an dem es schreibt; ein Plan kann das Datum nicht setzen</translation>
    </message>
    <message>
        <source>not a field of the configuration document, nor deviceId or address</source>
        <translation>kein Feld des Konfigurationsdokuments, weder deviceId noch address</translation>
    </message>
    <message>
        <source>a row finds its device by deviceId or by address, not both</source>
        <translation>eine Zeile findet ihr Gerät über deviceId oder über address, nicht über beide</translation>
    </message>
    <message>
        <source>&quot; is not a device ID (0 to 0xFFFFFF)</source>
        <translation>“ ist keine Geräte-ID (0 bis 0xFFFFFF)</translation>
    </message>
    <message>
        <source>&quot; is not a poll address (0 to 63)</source>
        <translation>“ ist keine Poll-Adresse (0 bis 63)</translation>
    </message>
    <message>
        <source>The output&apos;s upper end, %g mA, is in NE 43&apos;s failure band (%.1f mA and above): a control system takes a full-scale reading for a failed transmitter.</source>
        <translation>Das obere Ende des Ausgangs, %g mA, liegt im Ausfallbereich nach NE 43 (%.1f mA und mehr): ein Leitsystem hält einen Vollausschlag für einen ausgefallenen Transmitter.</translation>
    </message>
    <message>
        <source>The output&apos;s upper end, %g mA, is above NE 43&apos;s measuring band (%.1f to %.1f mA).</source>
        <translation>Das obere Ende des Ausgangs, %g mA, liegt über dem Messbereich nach NE 43 (%.1f bis %.1f mA).</translation>
    </message>
    <message>
        <source>Fail low drives %g mA, exactly NE 43&apos;s failure limit, with no margin: a control system&apos;s input tolerance may read it as a live value.</source>
        <translation>Der niedrige Fehlerstrom treibt %g mA, genau die Ausfallgrenze nach NE 43, ohne Abstand: die Eingangstoleranz eines Leitsystems kann ihn als gültigen Wert lesen.</translation>
    </message>
    <message>
        <source>The over-range alarm limit, %g, is inside the range (up to %g): the device drives its fail current while the input is still in range.</source>
        <translation>Die Alarmgrenze bei Bereichsüberschreitung, %g, liegt im Messbereich (bis %g): das Gerät treibt seinen Fehlerstrom, während der Eingang noch im Bereich ist.</translation>
    </message>
    <message>
        <source>The under-range alarm limit, %g, is inside the range (from %g): the device drives its fail current while the input is still in range.</source>
        <translation>Die Alarmgrenze bei Bereichsunterschreitung, %g, liegt im Messbereich (ab %g): das Gerät treibt seinen Fehlerstrom, während der Eingang noch im Bereich ist.</translation>
    </message>
    <message>
        <source>The under-range alarm limit, %g, is at or above the over-range alarm limit, %g.</source>
        <translation>Die Alarmgrenze bei Bereichsunterschreitung, %g, liegt auf oder über der Alarmgrenze bei Bereichsüberschreitung, %g.</translation>
    </message>
    <message>
        <source>Reverse acting: the output falls from %g to %g mA as the input rises.</source>
        <translation>Fallende Kennlinie: der Ausgang fällt von %g auf %g mA, während der Eingang steigt.</translation>
    </message>
    <message>
        <source>The input timeout, %g s, is shorter than the input&apos;s own period at the slow end of the range (%g s): a valid slow input trips the failure current.</source>
        <translation>Die Eingangs-Zeitüberschreitung, %g s, ist kürzer als die Periode des Eingangs am langsamen Ende des Messbereichs (%g s): ein gültiges langsames Signal löst den Fehlerstrom aus.</translation>
    </message>
    <message>
        <source>The custom curve&apos;s inputs do not increase: point %zu (%g) is not above point %zu (%g).</source>
        <translation>Die Eingänge der Kennlinie steigen nicht: Punkt %zu (%g) liegt nicht über Punkt %zu (%g).</translation>
    </message>
    <message>
        <source>The custom curve is on but has no points.</source>
        <translation>Die Kennlinie ist eingeschaltet, hat aber keine Punkte.</translation>
    </message>
    <message>
        <source>The custom curve&apos;s points (%g to %g) do not cover the range (%g to %g).</source>
        <translation>Die Punkte der Kennlinie (%g bis %g) decken den Messbereich (%g bis %g) nicht ab.</translation>
    </message>
    <message>
        <source> fields read</source>
        <translation> Felder gelesen</translation>
    </message>
    <message>
        <source>: set </source>
        <translation>: gesetzt </translation>
    </message>
    <message>
        <source>, read </source>
        <translation>, gelesen </translation>
    </message>
    <message>
        <source>: reset </source>
        <translation>: zurückgesetzt </translation>
    </message>
    <message>
        <source>within tolerance</source>
        <translation>innerhalb der Toleranz</translation>
    </message>
    <message>
        <source>out of tolerance</source>
        <translation>außerhalb der Toleranz</translation>
    </message>
    <message>
        <source>loop check against </source>
        <translation>Schleifenprüfung gegen </translation>
    </message>
    <message>
        <source>, tolerance </source>
        <translation>, Toleranz </translation>
    </message>
    <message>
        <source> % of span: as found </source>
        <translation> % der Spanne: vorgefunden </translation>
    </message>
    <message>
        <source>, trimmed, as left </source>
        <translation>, abgeglichen, hinterlassen </translation>
    </message>
    <message>
        <source>current fixed at </source>
        <translation>Strom festgesetzt auf </translation>
    </message>
    <message>
        <source>fixed current released</source>
        <translation>fester Strom aufgehoben</translation>
    </message>
    <message>
        <source>the device holds every field sent</source>
        <translation>das Gerät enthält jedes gesendete Feld</translation>
    </message>
    <message>
        <source>could not be verified: the read-back failed (</source>
        <translation>konnte nicht geprüft werden: das Zurücklesen ist fehlgeschlagen (</translation>
    </message>
    <message>
        <source>not taken:</source>
        <translation>nicht übernommen:</translation>
    </message>
    <message>
        <source> sent </source>
        <translation> gesendet </translation>
    </message>
    <message>
        <source>, holds </source>
        <translation>, enthält </translation>
    </message>
    <message>
        <source>on</source>
        <translation>ein</translation>
    </message>
    <message>
        <source>off</source>
        <translation>aus</translation>
    </message>
    <message>
        <source> day</source>
        <translation> Tag</translation>
    </message>
    <message>
        <source> days</source>
        <translation> Tage</translation>
    </message>
    <message>
        <source> to </source>
        <translation> bis </translation>
    </message>
    <message>
        <source>Commissioning Record: </source>
        <translation>Inbetriebnahmeprotokoll: </translation>
    </message>
    <message>
        <source>Device ID </source>
        <translation>Geräte-ID </translation>
    </message>
    <message>
        <source>Note: </source>
        <translation>Hinweis: </translation>
    </message>
    <message>
        <source>Nothing is recorded for this device.</source>
        <translation>Für dieses Gerät ist nichts aufgezeichnet.</translation>
    </message>
    <message>
        <source>Session </source>
        <translation>Sitzung </translation>
    </message>
    <message>
        <source>  (simulated transmitter)</source>
        <translation>  (simulierter Transmitter)</translation>
    </message>
    <message>
        <source>Field</source>
        <translation>Feld</translation>
    </message>
    <message>
        <source>As found</source>
        <translation>Vorgefunden</translation>
    </message>
    <message>
        <source>Earlier</source>
        <translation>Früher</translation>
    </message>
    <message>
        <source>As left</source>
        <translation>Hinterlassen</translation>
    </message>
    <message>
        <source>Writes</source>
        <translation>Schreibvorgänge</translation>
    </message>
    <message>
        <source>Trims and loop tests</source>
        <translation>Abgleiche und Schleifentests</translation>
    </message>
    <message>
        <source>Verifications</source>
        <translation>Prüfungen</translation>
    </message>
    <message>
        <source>Operations</source>
        <translation>Vorgänge</translation>
    </message>
    <message>
        <source>Technician: </source>
        <translation>Techniker: </translation>
    </message>
    <message>
        <source>Signature: ______________________________   Date: ______________</source>
        <translation>Unterschrift: ___________________________   Datum: ______________</translation>
    </message>
    <message>
        <source>Witness:   ______________________________   Date: ______________</source>
        <translation>Zeuge:   ________________________________   Datum: ______________</translation>
    </message>
    <message>
        <source>Enabled</source>
        <translation>Aktiviert</translation>
    </message>
    <message>
        <source>Disabled</source>
        <translation>Deaktiviert</translation>
    </message>
    <message>
        <source>Configuration File:</source>
        <translation>Konfigurationsdatei:</translation>
    </message>
    <message>
        <source>Device ID (S/N):</source>
        <translation>Geräte-ID (S/N):</translation>
    </message>
    <message>
        <source>Hardware Revision</source>
        <translation>Hardware-Revision</translation>
    </message>
    <message>
        <source>Software (firmware) Rev.:</source>
        <translation>Software-(Firmware-)Rev.:</translation>
    </message>
    <message>
        <source>Programmed Date:</source>
        <translation>Programmierdatum:</translation>
    </message>
    <message>
        <source>Invalid</source>
        <translation>Ungültig</translation>
    </message>
    <message>
        <source>Tag:</source>
        <translation>Messstellenkennzeichen:</translation>
    </message>
    <message>
        <source>Descriptor:</source>
        <translation>Beschreibung:</translation>
    </message>
    <message>
        <source>Message:</source>
        <translation>Nachricht:</translation>
    </message>
    <message>
        <source>Input</source>
        <translation>Eingang</translation>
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
        <source>Pulse Width (High)</source>
        <translation>Impulsbreite (High)</translation>
    </message>
    <message>
        <source>Pulse Width (Low</source>
        <translation>Impulsbreite (Low</translation>
    </message>
    <message>
        <source>Contact Closure</source>
        <translation>Kontaktschluss</translation>
    </message>
    <message>
        <source>Measurement Mode:</source>
        <translation>Messart:</translation>
    </message>
    <message>
        <source>Input Threshold:</source>
        <translation>Eingangsschwelle:</translation>
    </message>
    <message>
        <source>Input Hysteresis:</source>
        <translation>Eingangshysterese:</translation>
    </message>
    <message>
        <source>Input Type:</source>
        <translation>Eingangsart:</translation>
    </message>
    <message>
        <source>Fail On Input Timeout:</source>
        <translation>Fehler bei Eingangs-Zeitüberschreitung:</translation>
    </message>
    <message>
        <source>Input Timeout Period:</source>
        <translation>Eingangs-Zeitüberschreitung:</translation>
    </message>
    <message>
        <source>Low Pass Filter:</source>
        <translation>Tiefpassfilter:</translation>
    </message>
    <message>
        <source>Input Average Filter:</source>
        <translation>Eingangs-Mittelwertfilter:</translation>
    </message>
    <message>
        <source>Minimum Debounce Period:</source>
        <translation>Mindest-Entprellzeit:</translation>
    </message>
    <message>
        <source>Maximum Range:</source>
        <translation>Größter Messbereich:</translation>
    </message>
    <message>
        <source>%.2f to %.2f %s</source>
        <translation>%.2f bis %.2f %s</translation>
    </message>
    <message>
        <source>PV Range:</source>
        <translation>PV-Messbereich:</translation>
    </message>
    <message>
        <source>Scaling:</source>
        <translation>Skalierung:</translation>
    </message>
    <message>
        <source>Scaling Range:</source>
        <translation>Skalierungsbereich:</translation>
    </message>
    <message>
        <source>%.2f to %.2f %5s</source>
        <translation>%.2f bis %.2f %5s</translation>
    </message>
    <message>
        <source>Lower Range Limit:</source>
        <translation>Untere Bereichsgrenze:</translation>
    </message>
    <message>
        <source>Upper Range Limit:</source>
        <translation>Obere Bereichsgrenze:</translation>
    </message>
    <message>
        <source>Output</source>
        <translation>Ausgang</translation>
    </message>
    <message>
        <source>Range:</source>
        <translation>Bereich:</translation>
    </message>
    <message>
        <source>%.2f to %.2f mA </source>
        <translation>%.2f bis %.2f mA </translation>
    </message>
    <message>
        <source>Damping:</source>
        <translation>Dämpfung:</translation>
    </message>
    <message>
        <source>Fail Mode:</source>
        <translation>Fehlerverhalten:</translation>
    </message>
    <message>
        <source>High (23.6mA)</source>
        <translation>Hoch (23,6 mA)</translation>
    </message>
    <message>
        <source>Low (3.6mA)</source>
        <translation>Niedrig (3,6 mA)</translation>
    </message>
    <message>
        <source>Display</source>
        <translation>Anzeige</translation>
    </message>
    <message>
        <source>Primary Variable</source>
        <translation>Primärvariable</translation>
    </message>
    <message>
        <source>Current</source>
        <translation>Strom</translation>
    </message>
    <message>
        <source>Display Toggle (PV / Current)</source>
        <translation>Wechselanzeige (PV / Strom)</translation>
    </message>
    <message>
        <source>Percentage</source>
        <translation>Prozent</translation>
    </message>
    <message>
        <source>Display Mode:</source>
        <translation>Anzeigemodus:</translation>
    </message>
    <message>
        <source>Trimming</source>
        <translation>Abgleich</translation>
    </message>
    <message>
        <source>Input Trim Mode:</source>
        <translation>Eingangsabgleich:</translation>
    </message>
    <message>
        <source>User</source>
        <translation>Anwender</translation>
    </message>
    <message>
        <source>Factory</source>
        <translation>Werk</translation>
    </message>
    <message>
        <source>Input Trim Points:</source>
        <translation>Abgleichpunkte:</translation>
    </message>
    <message>
        <source>Point 1:</source>
        <translation>Punkt 1:</translation>
    </message>
    <message>
        <source>Point 2:</source>
        <translation>Punkt 2:</translation>
    </message>
    <message>
        <source>State:</source>
        <translation>Zustand:</translation>
    </message>
    <message>
        <source>Main</source>
        <translation>Allgemein</translation>
    </message>
    <message>
        <source>Measurement mode</source>
        <translation>Messart</translation>
    </message>
    <message>
        <source>Threshold</source>
        <translation>Schwelle</translation>
    </message>
    <message>
        <source>Hysteresis</source>
        <translation>Hysterese</translation>
    </message>
    <message>
        <source>Input timeout</source>
        <translation>Eingangs-Zeitüberschreitung</translation>
    </message>
    <message>
        <source>Averaging</source>
        <translation>Mittelwertbildung</translation>
    </message>
    <message>
        <source>Debounce</source>
        <translation>Entprellung</translation>
    </message>
    <message>
        <source>DC input</source>
        <translation>DC-Eingang</translation>
    </message>
    <message>
        <source>Low-pass filter</source>
        <translation>Tiefpassfilter</translation>
    </message>
    <message>
        <source>Fail on input timeout</source>
        <translation>Fehler bei Eingangs-Zeitüberschreitung</translation>
    </message>
    <message>
        <source>Lower range value</source>
        <translation>Unterer Messbereichswert</translation>
    </message>
    <message>
        <source>Upper range value</source>
        <translation>Oberer Messbereichswert</translation>
    </message>
    <message>
        <source>Under-range alarm</source>
        <translation>Alarm bei Bereichsunterschreitung</translation>
    </message>
    <message>
        <source>Under-range limit</source>
        <translation>Grenze der Bereichsunterschreitung</translation>
    </message>
    <message>
        <source>Over-range alarm</source>
        <translation>Alarm bei Bereichsüberschreitung</translation>
    </message>
    <message>
        <source>Over-range limit</source>
        <translation>Grenze der Bereichsüberschreitung</translation>
    </message>
    <message>
        <source>Scaling</source>
        <translation>Skalierung</translation>
    </message>
    <message>
        <source>Scaling lower</source>
        <translation>Skalierung unten</translation>
    </message>
    <message>
        <source>Scaling upper</source>
        <translation>Skalierung oben</translation>
    </message>
    <message>
        <source>Scaling units</source>
        <translation>Skalierungseinheit</translation>
    </message>
    <message>
        <source>Output at lower range</source>
        <translation>Ausgang am unteren Bereichsende</translation>
    </message>
    <message>
        <source>Output at upper range</source>
        <translation>Ausgang am oberen Bereichsende</translation>
    </message>
    <message>
        <source>PV damping</source>
        <translation>PV-Dämpfung</translation>
    </message>
    <message>
        <source>Fail high</source>
        <translation>Fehlerstrom hoch</translation>
    </message>
    <message>
        <source>Display mode</source>
        <translation>Anzeigemodus</translation>
    </message>
    <message>
        <source>primary variable</source>
        <translation>Primärvariable</translation>
    </message>
    <message>
        <source>current</source>
        <translation>Strom</translation>
    </message>
    <message>
        <source>primary variable and current</source>
        <translation>Primärvariable und Strom</translation>
    </message>
    <message>
        <source>percentage</source>
        <translation>Prozent</translation>
    </message>
    <message>
        <source>User trim</source>
        <translation>Benutzerabgleich</translation>
    </message>
    <message>
        <source>Two-point trim</source>
        <translation>Zweipunktabgleich</translation>
    </message>
    <message>
        <source>Trim point 1</source>
        <translation>Abgleichpunkt 1</translation>
    </message>
    <message>
        <source>Trim point 2</source>
        <translation>Abgleichpunkt 2</translation>
    </message>
    <message>
        <source>Custom curve</source>
        <translation>Kennlinie</translation>
    </message>
    <message>
        <source>Upper range</source>
        <translation>Oberer Bereich</translation>
    </message>
    <message>
        <source>Lower range</source>
        <translation>Unterer Bereich</translation>
    </message>
    <message>
        <source>Units</source>
        <translation>Einheit</translation>
    </message>
    <message>
        <source>Label</source>
        <translation>Bezeichnung</translation>
    </message>
    <message>
        <source>Other</source>
        <translation>Sonstiges</translation>
    </message>
    <message>
        <source>%s, device ID %lu, poll address %d, %s</source>
        <translation>%s, Geräte-ID %lu, Poll-Adresse %d, %s</translation>
    </message>
    <message>
        <source>no tag</source>
        <translation>kein Messstellenkennzeichen</translation>
    </message>
    <message>
        <source>%s (command %d)</source>
        <translation>%s (Kommando %d)</translation>
    </message>
    <message>
        <source>the port failed during the exchange: %s</source>
        <translation>die Schnittstelle ist während des Austauschs ausgefallen: %s</translation>
    </message>
    <message>
        <source>no answer from the device: %s</source>
        <translation>keine Antwort vom Gerät: %s</translation>
    </message>
    <message>
        <source>completed</source>
        <translation>abgeschlossen</translation>
    </message>
    <message>
        <source>no response from the device</source>
        <translation>keine Antwort vom Gerät</translation>
    </message>
    <message>
        <source>the reply was damaged (bad checksum or framing)</source>
        <translation>die Antwort war beschädigt (falsche Prüfsumme oder Rahmen)</translation>
    </message>
    <message>
        <source>the reply answered another command or came from another device</source>
        <translation>die Antwort galt einem anderen Kommando oder kam von einem anderen Gerät</translation>
    </message>
    <message>
        <source>the device reported a communication error, status 0x%02X: %s</source>
        <translation>das Gerät meldete einen Kommunikationsfehler, Status 0x%02X: %s</translation>
    </message>
    <message>
        <source>response code %d: %s</source>
        <translation>Antwortcode %d: %s</translation>
    </message>
    <message>
        <source>the device is busy (response code 32)</source>
        <translation>das Gerät ist beschäftigt (Antwortcode 32)</translation>
    </message>
    <message>
        <source>the device is not a Tessaline QTX</source>
        <translation>das Gerät ist kein Tessaline QTX</translation>
    </message>
    <message>
        <source>a value is out of range</source>
        <translation>ein Wert liegt außerhalb des Bereichs</translation>
    </message>
    <message>
        <source>the device reports a malfunction</source>
        <translation>das Gerät meldet eine Störung</translation>
    </message>
    <message>
        <source>stopped by the user</source>
        <translation>vom Benutzer angehalten</translation>
    </message>
    <message>
        <source>the port failed during the exchange (cable unplugged?)</source>
        <translation>die Schnittstelle ist während des Austauschs ausgefallen (Kabel abgezogen?)</translation>
    </message>
    <message>
        <source>the port could not be opened</source>
        <translation>die Schnittstelle konnte nicht geöffnet werden</translation>
    </message>
    <message>
        <source>the previous command is still finishing on the line; try again</source>
        <translation>das vorige Kommando läuft noch auf der Leitung; versuchen Sie es erneut</translation>
    </message>
    <message>
        <source>the reply was too long</source>
        <translation>die Antwort war zu lang</translation>
    </message>
    <message>
        <source>Another primary master is talking on this loop. Choose Secondary (Comms › Master Role, or --master secondary).</source>
        <translation>Ein anderer primärer Master spricht in dieser Schleife. Wählen Sie Sekundär (Kommunikation › Master-Rolle oder --master secondary).</translation>
    </message>
    <message>
        <source>unknown outcome</source>
        <translation>unbekanntes Ergebnis</translation>
    </message>
    <message>
        <source>this is row %d&apos;s device (device ID %s): connect the device for row %d</source>
        <translation>dies ist das Gerät von Zeile %d (Geräte-ID %s): schließen Sie das Gerät für Zeile %d an</translation>
    </message>
    <message>
        <source>no device answered at poll address %d: %s</source>
        <translation>an Poll-Adresse %d hat kein Gerät geantwortet: %s</translation>
    </message>
    <message>
        <source>the row has %zu fields, the header %zu</source>
        <translation>die Zeile hat %zu Felder, die Kopfzeile %zu</translation>
    </message>
    <message>
        <source>device ID %s is row %d&apos;s device too</source>
        <translation>Geräte-ID %s ist auch das Gerät von Zeile %d</translation>
    </message>
    <message>
        <source>poll address %s is row %d&apos;s device too</source>
        <translation>Poll-Adresse %s ist auch das Gerät von Zeile %d</translation>
    </message>
    <message>
        <source>  (simulated)</source>
        <translation>  (simuliert)</translation>
    </message>
    <message>
        <source>Fix output current<byte value="xd"/><byte value="xd"/>
before trimming.</source>
        <translation>Ausgangsstrom vor dem<byte value="xd"/><byte value="xd"/>
Abgleich fixieren.</translation>
    </message>
    <message>
        <source>Fix Current &amp;Low</source>
        <translation>Str&amp;om niedrig fixieren</translation>
    </message>
    <message>
        <source>Fix Current H&amp;igh</source>
        <translation>Stro&amp;m hoch fixieren</translation>
    </message>
    <message>
        <source>Trim &amp;Zero</source>
        <translation>Null&amp;punkt abgleichen</translation>
    </message>
    <message>
        <source>Tr&amp;im Full</source>
        <translation>Endwert ab&amp;gleichen</translation>
    </message>
    <message>
        <source>session</source>
        <translation>Sitzung</translation>
    </message>
    <message>
        <source>as-found</source>
        <translation>vorgefunden</translation>
    </message>
    <message>
        <source>as-left</source>
        <translation>hinterlassen</translation>
    </message>
    <message>
        <source>write</source>
        <translation>geschrieben</translation>
    </message>
    <message>
        <source>trim</source>
        <translation>abgeglichen</translation>
    </message>
    <message>
        <source>loop-test</source>
        <translation>Schleifentest</translation>
    </message>
    <message>
        <source>calibration</source>
        <translation>Kalibrierung</translation>
    </message>
    <message>
        <source>verify</source>
        <translation>geprüft</translation>
    </message>
    <message>
        <source>outcome</source>
        <translation>Ergebnis</translation>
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
    <message>
        <source>Latest: %1 at %2</source>
        <translation>Zuletzt: %1 um %2</translation>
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
        <translation>Str&amp;om niedrig fixieren</translation>
    </message>
    <message>
        <source>Fix Current H&amp;igh</source>
        <translation>Stro&amp;m hoch fixieren</translation>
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
