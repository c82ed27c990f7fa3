<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE" sourcelanguage="en">
<context>
    <name>CArchiveException</name>
    <message>
        <source>Unexpected file format.</source>
        <translation>Unerwartetes Dateiformat.</translation>
    </message>
    <message>
        <source>An unexpected error occurred while reading or writing the file.</source>
        <translation>Beim Lesen oder Schreiben der Datei ist ein unerwarteter Fehler aufgetreten.</translation>
    </message>
</context>
<context>
    <name>CClipboard</name>
    <message>
        <source>The clipboard&apos;s track could not be read.</source>
        <translation>Die Strecke in der Zwischenablage konnte nicht gelesen werden.</translation>
    </message>
    <message>
        <source>Cannot paste the track: %s</source>
        <translation>Die Strecke kann nicht eingefügt werden: %s</translation>
    </message>
</context>
<context>
    <name>CDesignSpeedDlg</name>
    <message>
        <source>Design Speed</source>
        <translation>Entwurfsgeschwindigkeit</translation>
    </message>
    <message>
        <source>With a design speed, each stretch where a car at that speed leaves the road or feels more than the force limits of Options &gt; Limits... is a problem, and the profile shows the forces.</source>
        <translation>Mit einer Entwurfsgeschwindigkeit ist jeder Abschnitt, auf dem ein Fahrzeug bei dieser Geschwindigkeit die Fahrbahn verlässt oder mehr als die Kraftgrenzen unter Optionen &gt; Grenzwerte... spürt, ein Problem, und das Profil zeigt die Kräfte.</translation>
    </message>
    <message>
        <source>&amp;Design speed</source>
        <translation>&amp;Entwurfsgeschwindigkeit</translation>
    </message>
    <message>
        <source> km/h</source>
        <translation> km/h</translation>
    </message>
    <message>
        <source>Track &amp;units per metre</source>
        <translation>Streckeneinheiten je &amp;Meter</translation>
    </message>
    <message>
        <source>Default %1: the road, 21 units across, is 10.5 m wide.</source>
        <translation>Vorgabe %1: Die Fahrbahn, 21 Einheiten breit, ist 10.5 m breit.</translation>
    </message>
</context>
<context>
    <name>CDocTemplate</name>
    <message>
        <source>Untitled</source>
        <translation>Unbenannt</translation>
    </message>
    <message>
        <source>Failed to create empty document.</source>
        <translation>Ein leeres Dokument konnte nicht angelegt werden.</translation>
    </message>
    <message>
        <source>Failed to create a window for the document.</source>
        <translation>Für das Dokument konnte kein Fenster angelegt werden.</translation>
    </message>
</context>
<context>
    <name>CDocument</name>
    <message>
        <source>Save changes to %s?</source>
        <translation>Änderungen an %s speichern?</translation>
    </message>
    <message>
        <source>Cannot save &quot;%s&quot;: %s</source>
        <translation>„%s“ kann nicht gespeichert werden: %s</translation>
    </message>
    <message>
        <source>Cannot open &quot;%s&quot;: %s</source>
        <translation>„%s“ kann nicht geöffnet werden: %s</translation>
    </message>
    <message>
        <source>&quot;%s&quot; is read-only.

Replace it all the same?</source>
        <translation>„%s“ ist schreibgeschützt.

Trotzdem ersetzen?</translation>
    </message>
</context>
<context>
    <name>CEditGesture</name>
    <message>
        <source>Stopped: the road would run into itself at (%s, %s, %s)</source>
        <translation>Angehalten: Die Fahrbahn würde bei (%s, %s, %s) in sich selbst laufen</translation>
    </message>
</context>
<context>
    <name>CExport</name>
    <message>
        <source>Picture Size</source>
        <translation>Bildgröße</translation>
    </message>
    <message>
        <source> px</source>
        <translation> px</translation>
    </message>
    <message>
        <source>&amp;Width:</source>
        <translation>&amp;Breite:</translation>
    </message>
    <message>
        <source>&amp;Height:</source>
        <translation>&amp;Höhe:</translation>
    </message>
    <message>
        <source>glTF binary (*.glb)</source>
        <translation>glTF binär (*.glb)</translation>
    </message>
    <message>
        <source>glTF (*.gltf)</source>
        <translation>glTF (*.gltf)</translation>
    </message>
    <message>
        <source>Wavefront OBJ (*.obj)</source>
        <translation>Wavefront OBJ (*.obj)</translation>
    </message>
    <message>
        <source>PNG picture (*.png)</source>
        <translation>PNG-Bild (*.png)</translation>
    </message>
    <message>
        <source>SVG line art (*.svg)</source>
        <translation>SVG-Strichzeichnung (*.svg)</translation>
    </message>
    <message>
        <source>PDF line art (*.pdf)</source>
        <translation>PDF-Strichzeichnung (*.pdf)</translation>
    </message>
    <message>
        <source>The track has no body to export (all its points in one place?).</source>
        <translation>Die Strecke hat keinen Körper zum Exportieren (alle ihre Punkte an einer Stelle?).</translation>
    </message>
    <message>
        <source>The file could not be made.</source>
        <translation>Die Datei konnte nicht erstellt werden.</translation>
    </message>
    <message>
        <source>Export</source>
        <translation>Exportieren</translation>
    </message>
    <message>
        <source>Cannot export &quot;%s&quot;: the name must end in .glb, .gltf, .obj, .png, .svg or .pdf.</source>
        <translation>„%s“ kann nicht exportiert werden: Der Name muss auf .glb, .gltf, .obj, .png, .svg oder .pdf enden.</translation>
    </message>
    <message>
        <source>Cannot export &quot;%s&quot;: %s</source>
        <translation>„%s“ kann nicht exportiert werden: %s</translation>
    </message>
</context>
<context>
    <name>CFileDialog</name>
    <message>
        <source>The folder %1 does not exist.</source>
        <translation>Der Ordner %1 existiert nicht.</translation>
    </message>
    <message>
        <source>Open</source>
        <translation>Öffnen</translation>
    </message>
    <message>
        <source>Save As</source>
        <translation>Speichern unter</translation>
    </message>
    <message>
        <source>All Files (*)</source>
        <translation>Alle Dateien (*)</translation>
    </message>
</context>
<context>
    <name>CFileException</name>
    <message>
        <source>The folder %s does not exist.</source>
        <translation>Der Ordner %s existiert nicht.</translation>
    </message>
    <message>
        <source>The file does not exist.</source>
        <translation>Die Datei existiert nicht.</translation>
    </message>
    <message>
        <source>The path is not valid.</source>
        <translation>Der Pfad ist ungültig.</translation>
    </message>
    <message>
        <source>Permission denied.</source>
        <translation>Zugriff verweigert.</translation>
    </message>
    <message>
        <source>There is not enough space on the disk.</source>
        <translation>Auf dem Datenträger ist nicht genug Platz.</translation>
    </message>
    <message>
        <source>It is a folder, not a file.</source>
        <translation>Es ist ein Ordner, keine Datei.</translation>
    </message>
    <message>
        <source>The file is larger than this session may write.</source>
        <translation>Die Datei ist größer, als diese Sitzung schreiben darf.</translation>
    </message>
    <message>
        <source>The path has too many symbolic links, or a loop of them.</source>
        <translation>Der Pfad hat zu viele symbolische Verknüpfungen oder eine Schleife daraus.</translation>
    </message>
    <message>
        <source>The file name is too long.</source>
        <translation>Der Dateiname ist zu lang.</translation>
    </message>
    <message>
        <source>It is not a regular file.</source>
        <translation>Es ist keine reguläre Datei.</translation>
    </message>
    <message>
        <source>Nothing is reading from the pipe.</source>
        <translation>Niemand liest aus der Pipe.</translation>
    </message>
    <message>
        <source>The file is read-only.</source>
        <translation>Die Datei ist schreibgeschützt.</translation>
    </message>
    <message>
        <source>The path leads through a symbolic link of another user, or one in a folder others may write; it is not followed.</source>
        <translation>Der Pfad führt über eine symbolische Verknüpfung eines anderen Benutzers oder eine in einem Ordner, in den andere schreiben dürfen; ihr wird nicht gefolgt.</translation>
    </message>
    <message>
        <source>Unexpected end of file.</source>
        <translation>Unerwartetes Dateiende.</translation>
    </message>
    <message>
        <source>An unexpected file error occurred.</source>
        <translation>Ein unerwarteter Dateifehler ist aufgetreten.</translation>
    </message>
</context>
<context>
    <name>CImportOutlineDlg</name>
    <message>
        <source>Import Outline</source>
        <translation>Umriss importieren</translation>
    </message>
    <message>
        <source>A new track is fitted to the closed outline of an SVG drawing, a GPX lap or a text file of &quot;x z&quot; or &quot;x y z&quot; rows.</source>
        <translation>Eine neue Strecke wird an den geschlossenen Umriss einer SVG-Zeichnung, einer GPX-Runde oder einer Textdatei mit Zeilen „x z“ oder „x y z“ angepasst.</translation>
    </message>
    <message>
        <source>&amp;File:</source>
        <translation>&amp;Datei:</translation>
    </message>
    <message>
        <source>&amp;Browse...</source>
        <translation>D&amp;urchsuchen...</translation>
    </message>
    <message>
        <source>the first closed path</source>
        <translation>der erste geschlossene Pfad</translation>
    </message>
    <message>
        <source>SVG path &amp;id:</source>
        <translation>SVG-Pfad-&amp;ID:</translation>
    </message>
    <message>
        <source>Heights</source>
        <translation>Höhen</translation>
    </message>
    <message>
        <source>From the file, at the track&apos;s scale (flat when it has &amp;none)</source>
        <translation>Aus der Datei, im Maßstab der Strecke (flach, wenn sie &amp;keine hat)</translation>
    </message>
    <message>
        <source>&amp;Flat at</source>
        <translation>&amp;Flach auf</translation>
    </message>
    <message>
        <source> units</source>
        <translation> Einheiten</translation>
    </message>
    <message>
        <source>Size</source>
        <translation>Größe</translation>
    </message>
    <message>
        <source>Fill the &amp;volume, keeping a margin of</source>
        <translation>Den &amp;Raum füllen, mit einem Rand von</translation>
    </message>
    <message>
        <source>At a &amp;scale of</source>
        <translation>Im &amp;Maßstab von</translation>
    </message>
    <message>
        <source> units per metre</source>
        <translation> Einheiten je Meter</translation>
    </message>
    <message>
        <source>Outlines (*.svg *.gpx *.csv *.txt);;SVG drawings (*.svg);;GPX tracks (*.gpx);;Coordinates (*.csv *.txt);;All files (*)</source>
        <translation>Umrisse (*.svg *.gpx *.csv *.txt);;SVG-Zeichnungen (*.svg);;GPX-Tracks (*.gpx);;Koordinaten (*.csv *.txt);;Alle Dateien (*)</translation>
    </message>
    <message>
        <source>Cannot import the outline of %s: it %s.</source>
        <translation>Der Umriss von %s kann nicht importiert werden: %s.</translation>
    </message>
    <message>
        <source>The track is fitted to %zu places of %s.
Largest deviation: %s
Mean deviation: %s</source>
        <translation>Die Strecke ist an %zu Stellen von %s angepasst.
Größte Abweichung: %s
Mittlere Abweichung: %s</translation>
    </message>
    <message>
        <source>The file&apos;s heights were squeezed to fit the volume.</source>
        <translation>Die Höhen der Datei wurden gestaucht, damit sie in den Raum passen.</translation>
    </message>
</context>
<context>
    <name>CLimitsDlg</name>
    <message>
        <source>Limits</source>
        <translation>Grenzwerte</translation>
    </message>
    <message>
        <source>Where the track goes past a limit that is on, each stretch is a problem.</source>
        <translation>Wo die Strecke einen eingeschalteten Grenzwert überschreitet, ist jeder Abschnitt ein Problem.</translation>
    </message>
    <message>
        <source>Steepest &amp;slope</source>
        <translation>Steilste &amp;Steigung</translation>
    </message>
    <message>
        <source> %</source>
        <translation> %</translation>
    </message>
    <message>
        <source>Tightest &amp;radius</source>
        <translation>Engster &amp;Radius</translation>
    </message>
    <message>
        <source>Least &amp;clearance</source>
        <translation>Geringster &amp;Freiraum</translation>
    </message>
    <message>
        <source>At the design speed (Options &gt; Design Speed...), in g:</source>
        <translation>Bei der Entwurfsgeschwindigkeit (Optionen &gt; Entwurfsgeschwindigkeit...), in g:</translation>
    </message>
    <message>
        <source>Largest side&amp;ways force</source>
        <translation>Größte Seiten&amp;kraft</translation>
    </message>
    <message>
        <source> g</source>
        <translation> g</translation>
    </message>
    <message>
        <source>Largest &amp;vertical force</source>
        <translation>Größte &amp;Vertikalkraft</translation>
    </message>
    <message>
        <source>Least vertical &amp;force</source>
        <translation>&amp;Geringste Vertikalkraft</translation>
    </message>
</context>
<context>
    <name>CMDIChildWnd</name>
    <message>
        <source>&amp;Close	Ctrl+F4</source>
        <translation>Schließ&amp;en	Strg+F4</translation>
    </message>
    <message>
        <source>Nex&amp;t	Ctrl+F6</source>
        <translation>Nächs&amp;tes	Strg+F6</translation>
    </message>
</context>
<context>
    <name>CMDIFrameWnd</name>
    <message>
        <source>%1: not a file on this computer</source>
        <translation>%1: keine Datei auf diesem Computer</translation>
    </message>
    <message>
        <source>a folder</source>
        <translation>ein Ordner</translation>
    </message>
    <message>
        <source>no such file</source>
        <translation>keine solche Datei</translation>
    </message>
    <message>
        <source>cannot be read</source>
        <translation>nicht lesbar</translation>
    </message>
    <message>
        <source>not a document</source>
        <translation>kein Dokument</translation>
    </message>
    <message>
        <source>This could not be opened:

</source>
        <translation>Dies konnte nicht geöffnet werden:

</translation>
    </message>
    <message>
        <source>These could not be opened:

</source>
        <translation>Diese konnten nicht geöffnet werden:

</translation>
    </message>
    <message>
        <source>Failed to create a new window.</source>
        <translation>Ein neues Fenster konnte nicht angelegt werden.</translation>
    </message>
    <message>
        <source>Select Window</source>
        <translation>Fenster auswählen</translation>
    </message>
    <message>
        <source>&amp;Select Window:</source>
        <translation>Fenster &amp;auswählen:</translation>
    </message>
</context>
<context>
    <name>CMainFrame</name>
    <message>
        <source>Point %d  x %s  y %s  z %s</source>
        <translation>Punkt %d  x %s  y %s  z %s</translation>
    </message>
    <message>
        <source>%zu problem</source>
        <translation>%zu Problem</translation>
    </message>
    <message>
        <source>%zu problems</source>
        <translation>%zu Probleme</translation>
    </message>
    <message>
        <source>Point</source>
        <translation>Punkt</translation>
    </message>
    <message>
        <source>Problems</source>
        <translation>Probleme</translation>
    </message>
    <message>
        <source>Fix</source>
        <translation>Beheben</translation>
    </message>
    <message>
        <source>The windows show the track as the fix leaves it, the points it moves ringed. OK keeps it; Cancel puts every point back.</source>
        <translation>Die Fenster zeigen die Strecke so, wie die Behebung sie hinterlässt, die verschobenen Punkte umkreist. OK behält sie; Abbrechen setzt jeden Punkt zurück.</translation>
    </message>
    <message>
        <source>No fix of a few points found for &quot;%s&quot;: nothing was changed.</source>
        <translation>Keine Behebung mit wenigen Punkten für „%s“ gefunden: Es wurde nichts geändert.</translation>
    </message>
    <message>
        <source>The fix for %s would run the road into itself: Keep Track Clear keeps it from being made.</source>
        <translation>Die Behebung für %s ließe die Fahrbahn in sich selbst laufen: Strecke frei halten verhindert sie.</translation>
    </message>
    <message>
        <source>The problems of the active track</source>
        <translation>Die Probleme der aktiven Strecke</translation>
    </message>
    <message>
        <source>Problem list</source>
        <translation>Problemliste</translation>
    </message>
    <message>
        <source>One line a problem; choosing one marks it in the views, Enter or a double click shows it</source>
        <translation>Eine Zeile je Problem; die Auswahl markiert es in den Ansichten, Eingabe oder ein Doppelklick zeigt es</translation>
    </message>
    <message>
        <source>Problem detail</source>
        <translation>Problemdetails</translation>
    </message>
    <message>
        <source>What the chosen problem is and where it lies</source>
        <translation>Was das gewählte Problem ist und wo es liegt</translation>
    </message>
    <message>
        <source>The current point of the active view</source>
        <translation>Der aktuelle Punkt der aktiven Ansicht</translation>
    </message>
    <message>
        <source>Point number</source>
        <translation>Punktnummer</translation>
    </message>
    <message>
        <source>The number of the current point, none when no point is current</source>
        <translation>Die Nummer des aktuellen Punkts, keine, wenn kein Punkt aktuell ist</translation>
    </message>
    <message>
        <source>Point kind</source>
        <translation>Punktart</translation>
    </message>
    <message>
        <source>Whether the current point lies on the track or sets a direction</source>
        <translation>Ob der aktuelle Punkt auf der Strecke liegt oder eine Richtung vorgibt</translation>
    </message>
    <message>
        <source>x</source>
        <translation>x</translation>
    </message>
    <message>
        <source>The x coordinate of the current point; type a value and press Enter to move it</source>
        <translation>Die x-Koordinate des aktuellen Punkts; geben Sie einen Wert ein und drücken Sie Eingabe, um ihn zu verschieben</translation>
    </message>
    <message>
        <source>y</source>
        <translation>y</translation>
    </message>
    <message>
        <source>The y coordinate (height) of the current point; type a value and press Enter to move it</source>
        <translation>Die y-Koordinate (Höhe) des aktuellen Punkts; geben Sie einen Wert ein und drücken Sie Eingabe, um ihn zu verschieben</translation>
    </message>
    <message>
        <source>z</source>
        <translation>z</translation>
    </message>
    <message>
        <source>The z coordinate of the current point; type a value and press Enter to move it</source>
        <translation>Die z-Koordinate des aktuellen Punkts; geben Sie einen Wert ein und drücken Sie Eingabe, um ihn zu verschieben</translation>
    </message>
    <message>
        <source>Toolbar</source>
        <translation>Werkzeugleiste</translation>
    </message>
    <message>
        <source>The commands used most, one button each</source>
        <translation>Die meistgebrauchten Befehle, je eine Schaltfläche</translation>
    </message>
    <message>
        <source>The problems of the active track; F6 reaches it from the track window</source>
        <translation>Die Probleme der aktiven Strecke; F6 führt aus dem Streckenfenster hierher</translation>
    </message>
    <message>
        <source>The current point&apos;s coordinates, to read and to type; F6 reaches it from the track window</source>
        <translation>Die Koordinaten des aktuellen Punkts, zum Ablesen und Eingeben; F6 führt aus dem Streckenfenster hierher</translation>
    </message>
    <message>
        <source>%d selected  Point %d</source>
        <translation>%d ausgewählt  Punkt %d</translation>
    </message>
    <message>
        <source>%d selected</source>
        <translation>%d ausgewählt</translation>
    </message>
    <message>
        <source>The track has no road to place.</source>
        <translation>Die Strecke hat keine Fahrbahn, die sich platzieren ließe.</translation>
    </message>
    <message>
        <source>Offset x</source>
        <translation>Versatz x</translation>
    </message>
    <message>
        <source>How far to move the selected points in x; type a value and press Enter to move them</source>
        <translation>Wie weit die gewählten Punkte in x verschoben werden; einen Wert eingeben und Enter drücken, um sie zu verschieben</translation>
    </message>
    <message>
        <source>Offset y</source>
        <translation>Versatz y</translation>
    </message>
    <message>
        <source>How far to move the selected points in y (height); type a value and press Enter to move them</source>
        <translation>Wie weit die gewählten Punkte in y (Höhe) verschoben werden; einen Wert eingeben und Enter drücken, um sie zu verschieben</translation>
    </message>
    <message>
        <source>Offset z</source>
        <translation>Versatz z</translation>
    </message>
    <message>
        <source>How far to move the selected points in z; type a value and press Enter to move them</source>
        <translation>Wie weit die gewählten Punkte in z verschoben werden; einen Wert eingeben und Enter drücken, um sie zu verschieben</translation>
    </message>
    <message>
        <source>Proposes the smallest change of a few points that removes the chosen problem</source>
        <translation>Schlägt die kleinste Änderung weniger Punkte vor, die das gewählte Problem beseitigt</translation>
    </message>
    <message>
        <source>Offset</source>
        <translation>Versatz</translation>
    </message>
    <message>
        <source>Moves every selected point at once by the offsets typed in x, y and z</source>
        <translation>Verschiebt alle gewählten Punkte auf einmal um die in x, y und z eingegebenen Versätze</translation>
    </message>
</context>
<context>
    <name>CPlanPrint</name>
    <message>
        <source>Print Plan - </source>
        <translation>Plan drucken - </translation>
    </message>
</context>
<context>
    <name>CPlanSheets</name>
    <message>
        <source>page %1 of %2</source>
        <translation>Seite %1 von %2</translation>
    </message>
    <message>
        <source>Front view (x, y), 1 mm = %1 units</source>
        <translation>Vorderansicht (x, y), 1 mm = %1 Einheiten</translation>
    </message>
    <message>
        <source>Top view (x, z), 1 mm = %1 units</source>
        <translation>Draufsicht (x, z), 1 mm = %1 Einheiten</translation>
    </message>
    <message>
        <source>3D view</source>
        <translation>3D-Ansicht</translation>
    </message>
    <message>
        <source>Profile along the track</source>
        <translation>Profil entlang der Strecke</translation>
    </message>
    <message>
        <source>Points and problems</source>
        <translation>Punkte und Probleme</translation>
    </message>
    <message>
        <source>Problems, continued</source>
        <translation>Probleme, Fortsetzung</translation>
    </message>
    <message>
        <source>Limits: none set</source>
        <translation>Grenzwerte: keine gesetzt</translation>
    </message>
    <message>
        <source>steepest slope %1%</source>
        <translation>steilste Steigung %1%</translation>
    </message>
    <message>
        <source>tightest radius %1</source>
        <translation>engster Radius %1</translation>
    </message>
    <message>
        <source>least clearance %1</source>
        <translation>geringster Freiraum %1</translation>
    </message>
    <message>
        <source>Limits: </source>
        <translation>Grenzwerte: </translation>
    </message>
    <message>
        <source>Control points</source>
        <translation>Kontrollpunkte</translation>
    </message>
    <message>
        <source>%1 samples, length %2, %3 tunnels (%4 raised sections)</source>
        <translation>%1 Abtastpunkte, Länge %2, %3 Tunnel (%4 angehobene Abschnitte)</translation>
    </message>
    <message>
        <source>File x, y, z: the words of the track file; x and z are 30 per unit about 200, y is -20 per unit.</source>
        <translation>Datei x, y, z: die Wörter der Streckendatei; x und z sind 30 je Einheit um 200, y ist -20 je Einheit.</translation>
    </message>
    <message>
        <source>No problems found</source>
        <translation>Keine Probleme gefunden</translation>
    </message>
    <message>
        <source>Problems found: %1</source>
        <translation>Gefundene Probleme: %1</translation>
    </message>
    <message>
        <source>Problems found, continued</source>
        <translation>Gefundene Probleme, Fortsetzung</translation>
    </message>
    <message>
        <source> units</source>
        <translation> Einheiten</translation>
    </message>
    <message>
        <source>Scale: 1 mm = %1 units, grid every %2 units</source>
        <translation>Maßstab: 1 mm = %1 Einheiten, Gitter alle %2 Einheiten</translation>
    </message>
    <message>
        <source>Parallel projection as in the editor&apos;s 3D view, not to scale</source>
        <translation>Parallelprojektion wie in der 3D-Ansicht des Editors, nicht maßstäblich</translation>
    </message>
</context>
<context>
    <name>CPointPanel</name>
    <message>
        <source>Point</source>
        <translation>Punkt</translation>
    </message>
    <message>
        <source>on the track</source>
        <translation>auf der Strecke</translation>
    </message>
    <message>
        <source>sets a direction</source>
        <translation>gibt eine Richtung vor</translation>
    </message>
    <message>
        <source>none</source>
        <translation>keiner</translation>
    </message>
    <message>
        <source>Click a handle, or press Tab in a view</source>
        <translation>Klicken Sie auf einen Griff oder drücken Sie Tab in einer Ansicht</translation>
    </message>
    <message>
        <source>offset</source>
        <translation>Versatz</translation>
    </message>
</context>
<context>
    <name>CPreviewView</name>
    <message>
        <source>&amp;Print...</source>
        <translation>&amp;Drucken...</translation>
    </message>
    <message>
        <source>&amp;Next Page</source>
        <translation>&amp;Nächste Seite</translation>
    </message>
    <message>
        <source>Pre&amp;v Page</source>
        <translation>&amp;Vorige Seite</translation>
    </message>
    <message>
        <source>&amp;Two Page</source>
        <translation>&amp;Zwei Seiten</translation>
    </message>
    <message>
        <source>Zoom &amp;In</source>
        <translation>Ver&amp;größern</translation>
    </message>
    <message>
        <source>Zoom &amp;Out</source>
        <translation>Ver&amp;kleinern</translation>
    </message>
    <message>
        <source>&amp;Close</source>
        <translation>&amp;Schließen</translation>
    </message>
    <message>
        <source>&amp;One Page</source>
        <translation>&amp;Eine Seite</translation>
    </message>
    <message>
        <source>Pages %d-%d</source>
        <translation>Seiten %d-%d</translation>
    </message>
    <message>
        <source>Page %d</source>
        <translation>Seite %d</translation>
    </message>
    <message>
        <source>3D preview unavailable: OpenGL could not be started on this display.</source>
        <translation>3D-Vorschau nicht verfügbar: OpenGL konnte auf dieser Anzeige nicht gestartet werden.</translation>
    </message>
    <message>
        <source>Ride: distance %.0f of %.0f, height %.1f, speed %.0f</source>
        <translation>Fahrt: Strecke %.0f von %.0f, Höhe %.1f, Tempo %.0f</translation>
    </message>
    <message>
        <source>Ride (paused): distance %.0f of %.0f, height %.1f, speed %.0f</source>
        <translation>Fahrt (angehalten): Strecke %.0f von %.0f, Höhe %.1f, Tempo %.0f</translation>
    </message>
    <message>
        <source>3D preview unavailable: </source>
        <translation>3D-Vorschau nicht verfügbar: </translation>
    </message>
</context>
<context>
    <name>CPrintInfo</name>
    <message>
        <source>cannot print to %1</source>
        <translation>kann nicht auf %1 drucken</translation>
    </message>
    <message>
        <source>no printer is available</source>
        <translation>kein Drucker verfügbar</translation>
    </message>
</context>
<context>
    <name>CPrintSetupDialog</name>
    <message>
        <source>Print Setup</source>
        <translation>Druckeinrichtung</translation>
    </message>
    <message>
        <source>PDF file</source>
        <translation>PDF-Datei</translation>
    </message>
    <message>
        <source>&amp;Portrait</source>
        <translation>&amp;Hochformat</translation>
    </message>
    <message>
        <source>&amp;Landscape</source>
        <translation>&amp;Querformat</translation>
    </message>
    <message>
        <source>Left:</source>
        <translation>Links:</translation>
    </message>
    <message>
        <source>Right:</source>
        <translation>Rechts:</translation>
    </message>
    <message>
        <source>Top:</source>
        <translation>Oben:</translation>
    </message>
    <message>
        <source>Bottom:</source>
        <translation>Unten:</translation>
    </message>
    <message>
        <source> mm</source>
        <translation> mm</translation>
    </message>
    <message>
        <source>P&amp;rinter:</source>
        <translation>&amp;Drucker:</translation>
    </message>
    <message>
        <source>Paper &amp;size:</source>
        <translation>Papier&amp;format:</translation>
    </message>
    <message>
        <source>Orientation:</source>
        <translation>Ausrichtung:</translation>
    </message>
    <message>
        <source>Margins:</source>
        <translation>Ränder:</translation>
    </message>
</context>
<context>
    <name>CProblemsPanel</name>
    <message>
        <source>Segments %1 and %2</source>
        <translation>Segmente %1 und %2</translation>
    </message>
    <message>
        <source>Segment %1</source>
        <translation>Segment %1</translation>
    </message>
    <message>
        <source>, samples %1 and %2</source>
        <translation>, Abtastpunkte %1 und %2</translation>
    </message>
    <message>
        <source>, samples %1</source>
        <translation>, Abtastpunkte %1</translation>
    </message>
    <message>
        <source>, point %1</source>
        <translation>, Punkt %1</translation>
    </message>
    <message>
        <source>&amp;Fix</source>
        <translation>&amp;Beheben</translation>
    </message>
</context>
<context>
    <name>CProfileGraphs</name>
    <message>
        <source>Height</source>
        <translation>Höhe</translation>
    </message>
    <message>
        <source>Slope, percent</source>
        <translation>Steigung, Prozent</translation>
    </message>
    <message>
        <source>Radius in 3-D (grey: in plan), inf above the top</source>
        <translation>Radius in 3D (grau: im Grundriss), inf oberhalb der Skala</translation>
    </message>
    <message>
        <source>Clearance above or below (none where no other part passes)</source>
        <translation>Freiraum oben oder unten (keiner, wo kein anderer Teil vorbeiführt)</translation>
    </message>
    <message>
        <source>Sideways force, g</source>
        <translation>Seitenkraft, g</translation>
    </message>
    <message>
        <source>Vertical force, g (at or below 0 the car leaves the road)</source>
        <translation>Vertikalkraft, g (bei 0 oder darunter verlässt das Fahrzeug die Fahrbahn)</translation>
    </message>
    <message>
        <source>distance along the track from point 0</source>
        <translation>Entfernung entlang der Strecke ab Punkt 0</translation>
    </message>
</context>
<context>
    <name>CProfileView</name>
    <message>
        <source>distance %1   height %2   slope %3   radius %4 (plan %5)   clearance %6</source>
        <translation>Entfernung %1   Höhe %2   Steigung %3   Radius %4 (Grundriss %5)   Freiraum %6</translation>
    </message>
    <message>
        <source>none</source>
        <translation>keiner</translation>
    </message>
    <message>
        <source>   sideways %1   vertical %2</source>
        <translation>   seitlich %1   vertikal %2</translation>
    </message>
</context>
<context>
    <name>CRecoveryManager</name>
    <message>
        <source>Copies for crash recovery cannot be written to %s: %s
They are tried again every %d seconds; until then, save your work to keep it safe.</source>
        <translation>Kopien für die Wiederherstellung nach einem Absturz können nicht nach %s geschrieben werden: %s
Es wird alle %d Sekunden erneut versucht; speichern Sie bis dahin Ihre Arbeit, um sie zu sichern.</translation>
    </message>
</context>
<context>
    <name>CReferenceImageDlg</name>
    <message>
        <source>The two places must differ, on the image and in units.</source>
        <translation>Die beiden Stellen müssen sich unterscheiden, auf dem Bild und in Einheiten.</translation>
    </message>
    <message>
        <source>The scale must be more than nothing.</source>
        <translation>Der Maßstab muss größer als null sein.</translation>
    </message>
    <message>
        <source>Cannot use &quot;%s&quot; as a reference image: %s.</source>
        <translation>„%s“ kann nicht als Referenzbild verwendet werden: %s.</translation>
    </message>
    <message>
        <source>Reference Image</source>
        <translation>Referenzbild</translation>
    </message>
    <message>
        <source>A picture to trace over, under the lines of the Front or the Top view. Click a place on it, type where that place lies in units, and do the same for a second place.</source>
        <translation>Ein Bild zum Nachzeichnen, unter den Linien der Vorder- oder der Draufsicht. Klicken Sie auf eine Stelle darauf, geben Sie ein, wo diese Stelle in Einheiten liegt, und tun Sie dasselbe für eine zweite Stelle.</translation>
    </message>
    <message>
        <source>&amp;Front view</source>
        <translation>&amp;Vorderansicht</translation>
    </message>
    <message>
        <source>&amp;Top view</source>
        <translation>&amp;Draufsicht</translation>
    </message>
    <message>
        <source>&amp;Image:</source>
        <translation>&amp;Bild:</translation>
    </message>
    <message>
        <source>&amp;Browse...</source>
        <translation>D&amp;urchsuchen...</translation>
    </message>
    <message>
        <source>&amp;No Image</source>
        <translation>&amp;Kein Bild</translation>
    </message>
    <message>
        <source>Placement</source>
        <translation>Platzierung</translation>
    </message>
    <message>
        <source>By two &amp;places:</source>
        <translation>Über zwei &amp;Stellen:</translation>
    </message>
    <message>
        <source>Place &amp;1 at pixel</source>
        <translation>Stelle &amp;1 bei Pixel</translation>
    </message>
    <message>
        <source>Place &amp;2 at pixel</source>
        <translation>Stelle &amp;2 bei Pixel</translation>
    </message>
    <message>
        <source>lies at x</source>
        <translation>liegt bei x</translation>
    </message>
    <message>
        <source>By a &amp;scale of</source>
        <translation>Über einen &amp;Maßstab von</translation>
    </message>
    <message>
        <source> units a pixel</source>
        <translation> Einheiten je Pixel</translation>
    </message>
    <message>
        <source>top-left corner at x</source>
        <translation>obere linke Ecke bei x</translation>
    </message>
    <message>
        <source> %</source>
        <translation> %</translation>
    </message>
    <message>
        <source>&amp;Opacity:</source>
        <translation>De&amp;ckkraft:</translation>
    </message>
    <message>
        <source>P&amp;rint it too</source>
        <translation>Auch d&amp;rucken</translation>
    </message>
    <message>
        <source>This image cannot be used: %1.</source>
        <translation>Dieses Bild kann nicht verwendet werden: %1.</translation>
    </message>
    <message>
        <source>%1 x %2 pixels.</source>
        <translation>%1 x %2 Pixel.</translation>
    </message>
    <message>
        <source>Pictures (*.png *.jpg *.jpeg *.svg);;All files (*)</source>
        <translation>Bilder (*.png *.jpg *.jpeg *.svg);;Alle Dateien (*)</translation>
    </message>
</context>
<context>
    <name>CSplinesView</name>
    <message>
        <source>Measure: click the second place</source>
        <translation>Messen: Klicken Sie die zweite Stelle an</translation>
    </message>
</context>
<context>
    <name>CToolBar</name>
    <message>
        <source>Toolbar</source>
        <translation>Werkzeugleiste</translation>
    </message>
</context>
<context>
    <name>CTrackState</name>
    <message>
        <source>The track opens without it.</source>
        <translation>Die Strecke wird ohne das Bild geöffnet.</translation>
    </message>
    <message>
        <source>The reference images could not be kept in &quot;%s&quot;: %s</source>
        <translation>Die Referenzbilder konnten nicht in „%s“ abgelegt werden: %s</translation>
    </message>
</context>
<context>
    <name>CTrackWindowFrame</name>
    <message>
        <source>Failed to create a %s window.</source>
        <translation>Ein Fenster für %s konnte nicht angelegt werden.</translation>
    </message>
    <message>
        <source>3D preview</source>
        <translation>die 3D-Vorschau</translation>
    </message>
    <message>
        <source>profile</source>
        <translation>das Profil</translation>
    </message>
</context>
<context>
    <name>CTransformDlg</name>
    <message>
        <source> and </source>
        <translation> und </translation>
    </message>
    <message>
        <source>Not possible: point %1 would lie outside what a track file can hold.</source>
        <translation>Nicht möglich: Punkt %1 läge außerhalb dessen, was eine Streckendatei fassen kann.</translation>
    </message>
    <message>
        <source>Not possible: points %1 would lie outside what a track file can hold.</source>
        <translation>Nicht möglich: Die Punkte %1 lägen außerhalb dessen, was eine Streckendatei fassen kann.</translation>
    </message>
    <message>
        <source>Nothing was moved: point %1 would lie outside what a track file can hold.</source>
        <translation>Nichts wurde verschoben: Punkt %1 läge außerhalb dessen, was eine Streckendatei fassen kann.</translation>
    </message>
    <message>
        <source>Nothing was moved: points %1 would lie outside what a track file can hold.</source>
        <translation>Nichts wurde verschoben: Die Punkte %1 lägen außerhalb dessen, was eine Streckendatei fassen kann.</translation>
    </message>
    <message>
        <source>Nothing was moved: Keep Track Clear is on, and the road would run into itself at %1.</source>
        <translation>Nichts wurde verschoben: Strecke frei halten ist an, und die Fahrbahn liefe bei %1 in sich selbst.</translation>
    </message>
    <message>
        <source>No points are selected: the whole track is transformed.</source>
        <translation>Keine Punkte ausgewählt: Die ganze Strecke wird transformiert.</translation>
    </message>
    <message>
        <source>The %1 selected points are transformed; their direction points go along with them.</source>
        <translation>Die %1 ausgewählten Punkte werden transformiert; ihre Richtungspunkte gehen mit.</translation>
    </message>
    <message>
        <source>Transform</source>
        <translation>Transformieren</translation>
    </message>
    <message>
        <source>&amp;Move</source>
        <translation>&amp;Verschieben</translation>
    </message>
    <message>
        <source>d&amp;x</source>
        <translation>d&amp;x</translation>
    </message>
    <message>
        <source>d&amp;y</source>
        <translation>d&amp;y</translation>
    </message>
    <message>
        <source>d&amp;z</source>
        <translation>d&amp;z</translation>
    </message>
    <message>
        <source>&amp;Rotate</source>
        <translation>&amp;Drehen</translation>
    </message>
    <message>
        <source>y (vertical)</source>
        <translation>y (senkrecht)</translation>
    </message>
    <message>
        <source>&amp;Angle</source>
        <translation>&amp;Winkel</translation>
    </message>
    <message>
        <source>A&amp;bout</source>
        <translation>Um &amp;Achse</translation>
    </message>
    <message>
        <source>&amp;Scale</source>
        <translation>S&amp;kalieren</translation>
    </message>
    <message>
        <source>&amp;Per axis</source>
        <translation>&amp;Je Achse</translation>
    </message>
    <message>
        <source>&amp;Factor</source>
        <translation>&amp;Faktor</translation>
    </message>
    <message>
        <source>M&amp;irror</source>
        <translation>S&amp;piegeln</translation>
    </message>
    <message>
        <source>x (left and right)</source>
        <translation>x (links und rechts)</translation>
    </message>
    <message>
        <source>z (front and back)</source>
        <translation>z (vorn und hinten)</translation>
    </message>
    <message>
        <source>I&amp;n</source>
        <translation>&amp;Richtung</translation>
    </message>
    <message>
        <source>the selection&apos;s centre</source>
        <translation>Mitte der Auswahl</translation>
    </message>
    <message>
        <source>the track&apos;s centre</source>
        <translation>Mitte der Strecke</translation>
    </message>
    <message>
        <source>the volume&apos;s centre</source>
        <translation>Mitte des Arbeitsraums</translation>
    </message>
    <message>
        <source>&amp;Centre</source>
        <translation>&amp;Mittelpunkt</translation>
    </message>
    <message>
        <source>New problems:
</source>
        <translation>Neue Probleme:
</translation>
    </message>
    <message>
        <source>
and %1 more</source>
        <translation>
und %1 weitere</translation>
    </message>
    <message>
        <source>
Keep Track Clear is on: OK will not make the road run into itself.</source>
        <translation>
Strecke frei halten ist an: OK lässt die Fahrbahn nicht in sich selbst laufen.</translation>
    </message>
</context>
<context>
    <name>CVantrelApp</name>
    <message>
        <source>%s did not close properly. Recover %d unsaved track?</source>
        <translation>%s wurde nicht ordnungsgemäß beendet. %d nicht gespeicherte Strecke wiederherstellen?</translation>
    </message>
    <message>
        <source>%s did not close properly. Recover %d unsaved tracks?</source>
        <translation>%s wurde nicht ordnungsgemäß beendet. %d nicht gespeicherte Strecken wiederherstellen?</translation>
    </message>
</context>
<context>
    <name>CVantrelDoc</name>
    <message>
        <source>Point %s lies outside what a track file can hold (x and z from %g to %g, y from %g to %g); move it nearer the working volume.</source>
        <translation>Punkt %s liegt außerhalb dessen, was eine Streckendatei fassen kann (x und z von %g bis %g, y von %g bis %g); rücken Sie ihn näher an den Arbeitsraum.</translation>
    </message>
    <message>
        <source>Points %s lie outside what a track file can hold (x and z from %g to %g, y from %g to %g); move them nearer the working volume.</source>
        <translation>Die Punkte %s liegen außerhalb dessen, was eine Streckendatei fassen kann (x und z von %g bis %g, y von %g bis %g); rücken Sie sie näher an den Arbeitsraum.</translation>
    </message>
</context>
<context>
    <name>CWinApp</name>
    <message>
        <source>%1; see &apos;%2 --help&apos;</source>
        <translation>%1; siehe „%2 --help“</translation>
    </message>
    <message>
        <source>cannot print to %1</source>
        <translation>kann nicht auf %1 drucken</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Opening %1 of %2...</source>
        <translation>Öffne %1 von %2...</translation>
    </message>
    <message>
        <source>%1 (recovered)</source>
        <translation>%1 (wiederhergestellt)</translation>
    </message>
    <message>
        <source>%1 (recovered %2)</source>
        <translation>%1 (wiederhergestellt %2)</translation>
    </message>
    <message>
        <source>%s did not close properly. Recover %d unsaved document?</source>
        <translation>%s wurde nicht ordnungsgemäß beendet. %d nicht gespeichertes Dokument wiederherstellen?</translation>
    </message>
    <message>
        <source>%s did not close properly. Recover %d unsaved documents?</source>
        <translation>%s wurde nicht ordnungsgemäß beendet. %d nicht gespeicherte Dokumente wiederherstellen?</translation>
    </message>
    <message>
        <source>

If not, it is kept for %d days in %s.</source>
        <translation>

Wenn nicht, wird es %d Tage lang in %s aufbewahrt.</translation>
    </message>
    <message>
        <source>

If not, they are kept for %d days in %s.</source>
        <translation>

Wenn nicht, werden sie %d Tage lang in %s aufbewahrt.</translation>
    </message>
    <message>
        <source>%s has changed on disk since it was opened.

Replace it with the recovered track?
No saves the recovered track under another name.</source>
        <translation>%s wurde auf dem Datenträger geändert, seit es geöffnet wurde.

Durch die wiederhergestellte Strecke ersetzen?
Nein speichert die wiederhergestellte Strecke unter einem anderen Namen.</translation>
    </message>
</context>
<context>
    <name>Resources</name>
    <message>
        <source>&amp;About vantrel...</source>
        <translation>Ü&amp;ber vantrel...</translation>
    </message>
    <message>
        <source>&amp;Actual Size</source>
        <translation>&amp;Originalgröße</translation>
    </message>
    <message>
        <source>&amp;Arrange Icons</source>
        <translation>&amp;Symbole anordnen</translation>
    </message>
    <message>
        <source>&amp;Cascade</source>
        <translation>&amp;Überlappend</translation>
    </message>
    <message>
        <source>&amp;Close</source>
        <translation>&amp;Schließen</translation>
    </message>
    <message>
        <source>&amp;Copy	Ctrl+C</source>
        <translation>&amp;Kopieren	Strg+C</translation>
    </message>
    <message>
        <source>&amp;Design Speed...</source>
        <translation>&amp;Entwurfsgeschwindigkeit...</translation>
    </message>
    <message>
        <source>&amp;Edit</source>
        <translation>&amp;Bearbeiten</translation>
    </message>
    <message>
        <source>&amp;Export...</source>
        <translation>&amp;Exportieren...</translation>
    </message>
    <message>
        <source>&amp;File</source>
        <translation>&amp;Datei</translation>
    </message>
    <message>
        <source>&amp;Fit Track	Ctrl+0</source>
        <translation>Ganze Strecke &amp;anzeigen	Strg+0</translation>
    </message>
    <message>
        <source>&amp;Grid</source>
        <translation>&amp;Gitter</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>&amp;Hilfe</translation>
    </message>
    <message>
        <source>&amp;Import Outline...</source>
        <translation>Umriss &amp;importieren...</translation>
    </message>
    <message>
        <source>&amp;Keep Track Clear</source>
        <translation>Strecke &amp;frei halten</translation>
    </message>
    <message>
        <source>&amp;Limits...</source>
        <translation>&amp;Grenzwerte...</translation>
    </message>
    <message>
        <source>&amp;New Window</source>
        <translation>&amp;Neues Fenster</translation>
    </message>
    <message>
        <source>&amp;New	Ctrl+N</source>
        <translation>&amp;Neu	Strg+N</translation>
    </message>
    <message>
        <source>&amp;Open...	Ctrl+O</source>
        <translation>Ö&amp;ffnen...	Strg+O</translation>
    </message>
    <message>
        <source>&amp;Paste	Ctrl+V</source>
        <translation>&amp;Einfügen	Strg+V</translation>
    </message>
    <message>
        <source>&amp;Print Problem Marks</source>
        <translation>Problem&amp;markierungen drucken</translation>
    </message>
    <message>
        <source>&amp;Print...	Ctrl+P</source>
        <translation>&amp;Drucken...	Strg+P</translation>
    </message>
    <message>
        <source>&amp;Problems</source>
        <translation>Pro&amp;bleme</translation>
    </message>
    <message>
        <source>&amp;Redo	Ctrl+Y</source>
        <translation>&amp;Wiederherstellen	Strg+Y</translation>
    </message>
    <message>
        <source>&amp;Reference Image...</source>
        <translation>&amp;Referenzbild...</translation>
    </message>
    <message>
        <source>&amp;Save	Ctrl+S</source>
        <translation>S&amp;peichern	Strg+S</translation>
    </message>
    <message>
        <source>&amp;Status Bar</source>
        <translation>&amp;Statusleiste</translation>
    </message>
    <message>
        <source>&amp;Tile</source>
        <translation>&amp;Untereinander</translation>
    </message>
    <message>
        <source>&amp;Toolbar</source>
        <translation>&amp;Werkzeugleiste</translation>
    </message>
    <message>
        <source>&amp;Undo	Ctrl+Z</source>
        <translation>&amp;Rückgängig	Strg+Z</translation>
    </message>
    <message>
        <source>&amp;View</source>
        <translation>&amp;Ansicht</translation>
    </message>
    <message>
        <source>&amp;Window</source>
        <translation>&amp;Fenster</translation>
    </message>
    <message>
        <source>10 units</source>
        <translation>10 Einheiten</translation>
    </message>
    <message>
        <source>25 units</source>
        <translation>25 Einheiten</translation>
    </message>
    <message>
        <source>3D view</source>
        <translation>3D-Ansicht</translation>
    </message>
    <message>
        <source>5 units</source>
        <translation>5 Einheiten</translation>
    </message>
    <message>
        <source>50 units</source>
        <translation>50 Einheiten</translation>
    </message>
    <message>
        <source>999 problems</source>
        <translation>999 Probleme</translation>
    </message>
    <message>
        <source>About vantrel</source>
        <translation>Über vantrel</translation>
    </message>
    <message>
        <source>Activate Task List</source>
        <translation>Taskliste aktivieren</translation>
    </message>
    <message>
        <source>Activate this window</source>
        <translation>Dieses Fenster aktivieren</translation>
    </message>
    <message>
        <source>Anisotropic</source>
        <translation>Anisotrop</translation>
    </message>
    <message>
        <source>Arrange icons at the bottom of the window
Arrange Icons</source>
        <translation>Symbole am unteren Fensterrand anordnen
Symbole anordnen</translation>
    </message>
    <message>
        <source>Arrange windows as non-overlapping tiles
Tile Windows</source>
        <translation>Fenster ohne Überlappung nebeneinander anordnen
Untereinander</translation>
    </message>
    <message>
        <source>Arrange windows so they overlap
Cascade Windows</source>
        <translation>Fenster überlappend anordnen
Überlappend</translation>
    </message>
    <message>
        <source>Bezier path</source>
        <translation>Bezier-Pfad</translation>
    </message>
    <message>
        <source>Bezier</source>
        <translation>Bezier</translation>
    </message>
    <message>
        <source>CAP</source>
        <translation>CAP</translation>
    </message>
    <message>
        <source>Change the printer and printing options
Print Setup</source>
        <translation>Den Drucker und die Druckoptionen ändern
Druckeinrichtung</translation>
    </message>
    <message>
        <source>Change the printing options
Page Setup</source>
        <translation>Die Druckoptionen ändern
Seite einrichten</translation>
    </message>
    <message>
        <source>Change the window position</source>
        <translation>Die Fensterposition ändern</translation>
    </message>
    <message>
        <source>Change the window size</source>
        <translation>Die Fenstergröße ändern</translation>
    </message>
    <message>
        <source>Choose, place and fade a picture to trace over under the Front or Top view
Reference Image</source>
        <translation>Ein Bild zum Nachzeichnen unter der Vorder- oder Draufsicht wählen, platzieren und abblenden
Referenzbild</translation>
    </message>
    <message>
        <source>Close print preview mode
Cancel Preview</source>
        <translation>Die Druckvorschau schließen
Vorschau abbrechen</translation>
    </message>
    <message>
        <source>Close the active document
Close</source>
        <translation>Das aktive Dokument schließen
Schließen</translation>
    </message>
    <message>
        <source>Close the active window and prompts to save the documents</source>
        <translation>Das aktive Fenster schließen und fragen, ob die Dokumente gespeichert werden sollen</translation>
    </message>
    <message>
        <source>Copy the track and its picture to the Clipboard
Copy</source>
        <translation>Die Strecke und ihr Bild in die Zwischenablage kopieren
Kopieren</translation>
    </message>
    <message>
        <source>Copyright (C) 2025</source>
        <translation>Copyright (C) 2025</translation>
    </message>
    <message>
        <source>Create a new document
New</source>
        <translation>Ein neues Dokument anlegen
Neu</translation>
    </message>
    <message>
        <source>Curvature &amp;Comb</source>
        <translation>&amp;Krümmungskamm</translation>
    </message>
    <message>
        <source>Cut the selection and put it on the Clipboard
Cut</source>
        <translation>Die Auswahl ausschneiden und in die Zwischenablage legen
Ausschneiden</translation>
    </message>
    <message>
        <source>Display full pages
Print Preview</source>
        <translation>Ganze Seiten anzeigen
Druckvorschau</translation>
    </message>
    <message>
        <source>Display program information, version number and copyright
About</source>
        <translation>Programminformationen, Versionsnummer und Copyright anzeigen
Über</translation>
    </message>
    <message>
        <source>E&amp;xit</source>
        <translation>&amp;Beenden</translation>
    </message>
    <message>
        <source>EXT</source>
        <translation>EXT</translation>
    </message>
    <message>
        <source>Enlarge the window to full size</source>
        <translation>Das Fenster auf volle Größe vergrößern</translation>
    </message>
    <message>
        <source>Erase everything
Erase All</source>
        <translation>Alles löschen
Alles löschen</translation>
    </message>
    <message>
        <source>Erase the selection
Erase</source>
        <translation>Die Auswahl löschen
Löschen</translation>
    </message>
    <message>
        <source>Find the specified text
Find</source>
        <translation>Den angegebenen Text suchen
Suchen</translation>
    </message>
    <message>
        <source>Fit a new track to a circuit&apos;s outline from an SVG drawing, a GPX lap or a CSV file
Import Outline</source>
        <translation>Eine neue Strecke an den Umriss eines Kurses aus einer SVG-Zeichnung, einer GPX-Runde oder einer CSV-Datei anpassen
Umriss importieren</translation>
    </message>
    <message>
        <source>Front View</source>
        <translation>Vorderansicht</translation>
    </message>
    <message>
        <source>Grid &amp;Spacing</source>
        <translation>Git&amp;terabstand</translation>
    </message>
    <message>
        <source>Grid lines 10 units apart
Grid 10</source>
        <translation>Gitterlinien im Abstand von 10 Einheiten
Gitter 10</translation>
    </message>
    <message>
        <source>Grid lines 25 units apart
Grid 25</source>
        <translation>Gitterlinien im Abstand von 25 Einheiten
Gitter 25</translation>
    </message>
    <message>
        <source>Grid lines 5 units apart
Grid 5</source>
        <translation>Gitterlinien im Abstand von 5 Einheiten
Gitter 5</translation>
    </message>
    <message>
        <source>Grid lines 50 units apart
Grid 50</source>
        <translation>Gitterlinien im Abstand von 50 Einheiten
Gitter 50</translation>
    </message>
    <message>
        <source>Isotropic</source>
        <translation>Isotrop</translation>
    </message>
    <message>
        <source>NUM</source>
        <translation>NUM</translation>
    </message>
    <message>
        <source>New 3D &amp;Preview</source>
        <translation>Neue &amp;3D-Vorschau</translation>
    </message>
    <message>
        <source>New Pro&amp;file</source>
        <translation>Neues &amp;Profil</translation>
    </message>
    <message>
        <source>No Tunnel</source>
        <translation>Kein Tunnel</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>OVR</source>
        <translation>OVR</translation>
    </message>
    <message>
        <source>Open a shaded 3-D view of the active track that you can turn and ride
New 3D Preview</source>
        <translation>Eine schattierte 3D-Ansicht der aktiven Strecke öffnen, die Sie drehen und abfahren können
Neue 3D-Vorschau</translation>
    </message>
    <message>
        <source>Open an existing document
Open</source>
        <translation>Ein vorhandenes Dokument öffnen
Öffnen</translation>
    </message>
    <message>
        <source>Open another window for the active document
New Window</source>
        <translation>Ein weiteres Fenster für das aktive Dokument öffnen
Neues Fenster</translation>
    </message>
    <message>
        <source>Open the height, slope, radius and clearance of the active track against distance
New Profile</source>
        <translation>Höhe, Steigung, Radius und Freiraum der aktiven Strecke über der Entfernung öffnen
Neues Profil</translation>
    </message>
    <message>
        <source>Open this document</source>
        <translation>Dieses Dokument öffnen</translation>
    </message>
    <message>
        <source>Options</source>
        <translation>Optionen</translation>
    </message>
    <message>
        <source>P&amp;rint Setup...</source>
        <translation>Druckeinric&amp;htung...</translation>
    </message>
    <message>
        <source>Point 00  x 0000  y 0000  z 0000</source>
        <translation>Punkt 00  x 0000  y 0000  z 0000</translation>
    </message>
    <message>
        <source>Point Pa&amp;nel</source>
        <translation>&amp;Punktfenster</translation>
    </message>
    <message>
        <source>Print P&amp;lan...</source>
        <translation>P&amp;lan drucken...</translation>
    </message>
    <message>
        <source>Print Pre&amp;view</source>
        <translation>Druck&amp;vorschau</translation>
    </message>
    <message>
        <source>Print a plan of the track: views to scale, profile, points and problems
Print Plan</source>
        <translation>Einen Plan der Strecke drucken: maßstäbliche Ansichten, Profil, Punkte und Probleme
Plan drucken</translation>
    </message>
    <message>
        <source>Print the active document
Print</source>
        <translation>Das aktive Dokument drucken
Drucken</translation>
    </message>
    <message>
        <source>Print the problem marks over the track
Print Problem Marks</source>
        <translation>Die Problemmarkierungen über der Strecke drucken
Problemmarkierungen drucken</translation>
    </message>
    <message>
        <source>Problems &amp;List</source>
        <translation>Problem&amp;liste</translation>
    </message>
    <message>
        <source>Put dragged, nudged and typed positions on the grid
Snap to Grid</source>
        <translation>Gezogene, verschobene und eingegebene Positionen auf das Gitter setzen
Am Gitter ausrichten</translation>
    </message>
    <message>
        <source>Quit the application; prompts to save documents
Exit</source>
        <translation>Die Anwendung beenden; fragt, ob Dokumente gespeichert werden sollen
Beenden</translation>
    </message>
    <message>
        <source>REC</source>
        <translation>REC</translation>
    </message>
    <message>
        <source>Ready</source>
        <translation>Bereit</translation>
    </message>
    <message>
        <source>Recent File</source>
        <translation>Zuletzt geöffnete Datei</translation>
    </message>
    <message>
        <source>Redo the previously undone action
Redo</source>
        <translation>Die zuletzt rückgängig gemachte Aktion wiederherstellen
Wiederherstellen</translation>
    </message>
    <message>
        <source>Reduce the window to an icon</source>
        <translation>Das Fenster zum Symbol verkleinern</translation>
    </message>
    <message>
        <source>Repeat the last action
Repeat</source>
        <translation>Die letzte Aktion wiederholen
Wiederholen</translation>
    </message>
    <message>
        <source>Replace specific text with different text
Replace</source>
        <translation>Einen bestimmten Text durch einen anderen ersetzen
Ersetzen</translation>
    </message>
    <message>
        <source>Replace the track&apos;s points with the track on the Clipboard
Paste</source>
        <translation>Die Punkte der Strecke durch die Strecke in der Zwischenablage ersetzen
Einfügen</translation>
    </message>
    <message>
        <source>Restore the window to normal size</source>
        <translation>Das Fenster auf normale Größe zurücksetzen</translation>
    </message>
    <message>
        <source>S&amp;how Reference Image</source>
        <translation>Referenzbild &amp;zeigen</translation>
    </message>
    <message>
        <source>S&amp;nap to Grid</source>
        <translation>Am Gitter &amp;ausrichten</translation>
    </message>
    <message>
        <source>SCRL</source>
        <translation>SCRL</translation>
    </message>
    <message>
        <source>Save &amp;As...</source>
        <translation>Speichern &amp;unter...</translation>
    </message>
    <message>
        <source>Save the active document with a new name
Save As</source>
        <translation>Das aktive Dokument unter einem neuen Namen speichern
Speichern unter</translation>
    </message>
    <message>
        <source>Save the active document
Save</source>
        <translation>Das aktive Dokument speichern
Speichern</translation>
    </message>
    <message>
        <source>Set the speed at which the forces on a car are judged, and the track&apos;s units per metre
Design Speed</source>
        <translation>Die Geschwindigkeit festlegen, bei der die Kräfte auf ein Fahrzeug beurteilt werden, und die Einheiten der Strecke je Meter
Entwurfsgeschwindigkeit</translation>
    </message>
    <message>
        <source>Set the steepest slope, tightest radius, least clearance and the forces the track may have
Limits</source>
        <translation>Die steilste Steigung, den engsten Radius, den geringsten Freiraum und die Kräfte festlegen, die die Strecke haben darf
Grenzwerte</translation>
    </message>
    <message>
        <source>Show or hide the curvature comb in the Front and Top views
Curvature Comb</source>
        <translation>Den Krümmungskamm in der Vorder- und Draufsicht ein- oder ausblenden
Krümmungskamm</translation>
    </message>
    <message>
        <source>Show or hide the grid in the Front and Top views
Grid</source>
        <translation>Das Gitter in der Vorder- und Draufsicht ein- oder ausblenden
Gitter</translation>
    </message>
    <message>
        <source>Show or hide the list of the track&apos;s problems
Problems List</source>
        <translation>Die Liste der Probleme der Strecke ein- oder ausblenden
Problemliste</translation>
    </message>
    <message>
        <source>Show or hide the marks where the track has problems
Problems</source>
        <translation>Die Markierungen an den Problemstellen der Strecke ein- oder ausblenden
Probleme</translation>
    </message>
    <message>
        <source>Show or hide the panel of the current point&apos;s coordinates
Point Panel</source>
        <translation>Das Fenster mit den Koordinaten des aktuellen Punkts ein- oder ausblenden
Punktfenster</translation>
    </message>
    <message>
        <source>Show or hide the status bar
Toggle StatusBar</source>
        <translation>Die Statusleiste ein- oder ausblenden
Statusleiste ein/aus</translation>
    </message>
    <message>
        <source>Show or hide the toolbar
Toggle ToolBar</source>
        <translation>Die Werkzeugleiste ein- oder ausblenden
Werkzeugleiste ein/aus</translation>
    </message>
    <message>
        <source>Show or hide the track&apos;s reference images under the Front and Top views
Show Reference Image</source>
        <translation>Die Referenzbilder der Strecke unter der Vorder- und Draufsicht ein- oder ausblenden
Referenzbild zeigen</translation>
    </message>
    <message>
        <source>Show the picture larger; Ctrl+wheel zooms about the pointer
Zoom In</source>
        <translation>Das Bild größer zeigen; Strg+Mausrad zoomt um den Mauszeiger
Vergrößern</translation>
    </message>
    <message>
        <source>Show the picture smaller
Zoom Out</source>
        <translation>Das Bild kleiner zeigen
Verkleinern</translation>
    </message>
    <message>
        <source>Show the whole track and every handle
Fit Track</source>
        <translation>Die ganze Strecke und jeden Griff zeigen
Ganze Strecke anzeigen</translation>
    </message>
    <message>
        <source>Show the working volume fitted to the window, unmoved
Actual Size</source>
        <translation>Den Arbeitsraum unverschoben in das Fenster eingepasst zeigen
Originalgröße</translation>
    </message>
    <message>
        <source>Split the active window into panes
Split</source>
        <translation>Das aktive Fenster in Bereiche teilen
Teilen</translation>
    </message>
    <message>
        <source>Stop a dragged handle before the road runs into itself
Keep Track Clear</source>
        <translation>Einen gezogenen Griff anhalten, bevor die Fahrbahn in sich selbst läuft
Strecke frei halten</translation>
    </message>
    <message>
        <source>Switch back to the previous window pane
Previous Pane</source>
        <translation>Zum vorigen Fensterbereich zurückwechseln
Voriger Bereich</translation>
    </message>
    <message>
        <source>Switch to the next document window</source>
        <translation>Zum nächsten Dokumentfenster wechseln</translation>
    </message>
    <message>
        <source>Switch to the next window pane
Next Pane</source>
        <translation>Zum nächsten Fensterbereich wechseln
Nächster Bereich</translation>
    </message>
    <message>
        <source>Switch to the previous document window</source>
        <translation>Zum vorigen Dokumentfenster wechseln</translation>
    </message>
    <message>
        <source>Top view</source>
        <translation>Draufsicht</translation>
    </message>
    <message>
        <source>Tunnel</source>
        <translation>Tunnel</translation>
    </message>
    <message>
        <source>Undo the last action
Undo</source>
        <translation>Die letzte Aktion rückgängig machen
Rückgängig</translation>
    </message>
    <message>
        <source>Write the active track as a mesh, or its view as a picture
Export</source>
        <translation>Die aktive Strecke als Netz oder ihre Ansicht als Bild schreiben
Exportieren</translation>
    </message>
    <message>
        <source>Zoom &amp;In	Ctrl+=</source>
        <translation>Vergrößer&amp;n	Strg+=</translation>
    </message>
    <message>
        <source>Zoom &amp;Out	Ctrl+-</source>
        <translation>Verkl&amp;einern	Strg+-</translation>
    </message>
    <message>
        <source>vantrel Version 1.0</source>
        <translation>vantrel Version 1.0</translation>
    </message>
    <message>
        <source>x 0000  z 0000</source>
        <translation>x 0000  z 0000</translation>
    </message>
    <message>
        <source>&amp;Dark Paper</source>
        <translation>&amp;Dunkles Papier</translation>
    </message>
    <message>
        <source>&amp;Dark</source>
        <translation>&amp;Dunkel</translation>
    </message>
    <message>
        <source>&amp;Fit to Volume</source>
        <translation>In den Arbeitsraum ein&amp;passen</translation>
    </message>
    <message>
        <source>&amp;Light</source>
        <translation>&amp;Hell</translation>
    </message>
    <message>
        <source>&amp;Measure	M</source>
        <translation>&amp;Messen	M</translation>
    </message>
    <message>
        <source>&amp;System</source>
        <translation>&amp;System</translation>
    </message>
    <message>
        <source>&amp;Transform...</source>
        <translation>&amp;Transformieren...</translation>
    </message>
    <message>
        <source>Appear&amp;ance</source>
        <translation>&amp;Darstellung</translation>
    </message>
    <message>
        <source>Centre in &amp;Volume</source>
        <translation>Im Arbeitsraum &amp;zentrieren</translation>
    </message>
    <message>
        <source>Cut	Ctrl+X</source>
        <translation>Ausschneiden	Strg+X</translation>
    </message>
    <message>
        <source>Draw the track pictures light on dark paper in the windows; prints and pictures keep white paper
Dark Paper</source>
        <translation>Die Streckenbilder in den Fenstern hell auf dunklem Papier zeichnen; Ausdrucke und Bilder behalten weißes Papier
Dunkles Papier</translation>
    </message>
    <message>
        <source>Move a few points as little as will remove the chosen problem without making a new one, after showing it
Fix</source>
        <translation>Wenige Punkte so wenig wie möglich verschieben, dass das gewählte Problem verschwindet, ohne ein neues zu schaffen, nachdem es gezeigt wurde
Beheben</translation>
    </message>
    <message>
        <source>Move the track so that its road is centred in the working volume, heights kept
Centre in Volume</source>
        <translation>Die Strecke so verschieben, dass ihre Fahrbahn im Arbeitsraum zentriert ist, die Höhen bleiben
Im Arbeitsraum zentrieren</translation>
    </message>
    <message>
        <source>Move, rotate, scale or mirror the selected points, or the whole track when none are selected
Transform</source>
        <translation>Die ausgewählten Punkte verschieben, drehen, skalieren oder spiegeln, oder die ganze Strecke, wenn keine ausgewählt sind
Transformieren</translation>
    </message>
    <message>
        <source>Scale and move the track so that all of its road lies inside the working volume
Fit to Volume</source>
        <translation>Die Strecke so skalieren und verschieben, dass ihre ganze Fahrbahn im Arbeitsraum liegt
In den Arbeitsraum einpassen</translation>
    </message>
    <message>
        <source>Select &amp;All	Ctrl+A</source>
        <translation>&amp;Alles auswählen	Strg+A</translation>
    </message>
    <message>
        <source>Select every point of the track in its Front and Top views
Select All</source>
        <translation>Jeden Punkt der Strecke in ihrer Vorder- und Draufsicht auswählen
Alles auswählen</translation>
    </message>
    <message>
        <source>Show the windows in dark colours
Dark Colours</source>
        <translation>Die Fenster in dunklen Farben zeigen
Dunkle Farben</translation>
    </message>
    <message>
        <source>Show the windows in light colours
Light Colours</source>
        <translation>Die Fenster in hellen Farben zeigen
Helle Farben</translation>
    </message>
    <message>
        <source>Show the windows in the desktop&apos;s colours
Desktop Colours</source>
        <translation>Die Fenster in den Farben des Desktops zeigen
Desktopfarben</translation>
    </message>
    <message>
        <source>Measure between two places clicked in the Front or Top view; Escape clears, Ctrl+C copies the numbers
Measure</source>
        <translation>Zwischen zwei in der Vorder- oder Draufsicht angeklickten Stellen messen; Esc löscht, Strg+C kopiert die Zahlen
Messen</translation>
    </message>
</context>
<context>
    <name>vantrel</name>
    <message>
        <source>vantrel: cannot open a display; the editor needs a graphical desktop (vantrel-cli works without one)
</source>
        <translation>vantrel: kann keine Anzeige öffnen; der Editor braucht eine grafische Arbeitsumgebung (vantrel-cli arbeitet ohne)
</translation>
    </message>
    <message>
        <source>Usage: vantrel [FILE...]
       vantrel -p FILE
       vantrel -pt FILE PRINTER

The editor for the path of a closed 3-D race track. With no FILE it opens a new
random track; each FILE opens in its own window, the last one in front.
While an editor runs on the same display, the FILEs open in it instead (a new
track when there are none) and this command ends at once.

  -p FILE             print FILE on the default printer and quit
  -pt FILE PRINTER    print FILE on PRINTER and quit
  --new-instance      start a separate editor, even while one runs
  -h, --help          show this help and quit
  --version           show the version and quit

The editor needs a graphical desktop; vantrel-cli does the same work on track
files without one.
</source>
        <translation>Aufruf: vantrel [DATEI...]
        vantrel -p DATEI
        vantrel -pt DATEI DRUCKER

Der Editor für den Verlauf einer geschlossenen 3D-Rennstrecke. Ohne DATEI öffnet er eine
neue Zufallsstrecke; jede DATEI öffnet sich in einem eigenen Fenster, die letzte vorne.
Läuft auf derselben Anzeige schon ein Editor, öffnen sich die DATEIen stattdessen darin
(eine neue Strecke, wenn keine angegeben ist), und dieser Befehl endet sofort.

  -p DATEI            DATEI auf dem Standarddrucker drucken und beenden
  -pt DATEI DRUCKER   DATEI auf DRUCKER drucken und beenden
  --new-instance      einen eigenen Editor starten, auch wenn schon einer läuft
  -h, --help          diese Hilfe zeigen und beenden
  --version           die Version zeigen und beenden

Der Editor braucht eine grafische Arbeitsumgebung; vantrel-cli erledigt dieselbe Arbeit
an Streckendateien ohne eine.
</translation>
    </message>
</context>
<context>
    <name>vantrel-cli</name>
    <message>
        <source>%1: unknown option &apos;%2&apos;</source>
        <translation>%1: unbekannte Option „%2“</translation>
    </message>
    <message>
        <source>%1: option &apos;%2&apos; needs a value</source>
        <translation>%1: Option „%2“ braucht einen Wert</translation>
    </message>
    <message>
        <source>%1: option &apos;%2&apos; takes no value</source>
        <translation>%1: Option „%2“ nimmt keinen Wert</translation>
    </message>
    <message>
        <source>%1: expected %2</source>
        <translation>%1: erwartet %2</translation>
    </message>
    <message>
        <source>%1: %2 needs a finite number above 0 (in decimals), not &apos;%3&apos;</source>
        <translation>%1: %2 braucht eine endliche Zahl über 0 (als Dezimalzahl), nicht „%3“</translation>
    </message>
    <message>
        <source>check: --jobs needs a whole number from 1 to 1024, not &apos;%1&apos;</source>
        <translation>check: --jobs braucht eine ganze Zahl von 1 bis 1024, nicht „%1“</translation>
    </message>
    <message>
        <source>check: expected one or more track files or folders: check TRACK|DIR... [--json] [--no-tunnel]</source>
        <translation>check: erwartet eine oder mehrere Streckendateien oder Ordner: check TRACK|DIR... [--json] [--no-tunnel]</translation>
    </message>
    <message>
        <source>Usage: vantrel-cli COMMAND [OPTIONS]

Make, check, picture and convert vantrel track files without a display.

Commands:
</source>
        <translation>Aufruf: vantrel-cli BEFEHL [OPTIONEN]

vantrel-Streckendateien ohne Anzeige erzeugen, prüfen, abbilden und umwandeln.

Befehle:
</translation>
    </message>
    <message>
        <source>unknown command &apos;%1&apos;</source>
        <translation>unbekannter Befehl „%1“</translation>
    </message>
    <message>
        <source>Try &apos;vantrel-cli --help&apos;.</source>
        <translation>Siehe „vantrel-cli --help“.</translation>
    </message>
    <message>
        <source>Try &apos;vantrel-cli %1 --help&apos;.</source>
        <translation>Siehe „vantrel-cli %1 --help“.</translation>
    </message>
    <message>
        <source>%1: the picture could not be made</source>
        <translation>%1: das Bild konnte nicht erstellt werden</translation>
    </message>
    <message>
        <source>diff: &apos;%1&apos; is not a .png or .svg file</source>
        <translation>diff: „%1“ ist keine .png- oder .svg-Datei</translation>
    </message>
    <message>
        <source>diff: --view goes with --picture</source>
        <translation>diff: --view gehört zu --picture</translation>
    </message>
    <message>
        <source>diff: unknown view &apos;%1&apos; (front or top)</source>
        <translation>diff: unbekannte Ansicht „%1“ (front oder top)</translation>
    </message>
    <message>
        <source>export: cannot tell the format of &apos;%1&apos; (.obj, .glb or .gltf)</source>
        <translation>export: das Format von „%1“ ist nicht erkennbar (.obj, .glb oder .gltf)</translation>
    </message>
    <message>
        <source>%1: the track has no body to export (all its points in one place?)</source>
        <translation>%1: die Strecke hat keinen Körper zum Exportieren (alle ihre Punkte an einer Stelle?)</translation>
    </message>
    <message>
        <source>%1: the glTF asset could not be made</source>
        <translation>%1: das glTF-Asset konnte nicht erstellt werden</translation>
    </message>
    <message>
        <source>fit: %1 needs a number from %2 to %3, not &apos;%4&apos;</source>
        <translation>fit: %1 braucht eine Zahl von %2 bis %3, nicht „%4“</translation>
    </message>
    <message>
        <source>%1: cannot be opened</source>
        <translation>%1: kann nicht geöffnet werden</translation>
    </message>
    <message>
        <source>new: --seed and --from-text do not go together</source>
        <translation>new: --seed und --from-text passen nicht zusammen</translation>
    </message>
    <message>
        <source>new: the seed must be a whole number from 0 to 4294967295</source>
        <translation>new: der Startwert muss eine ganze Zahl von 0 bis 4294967295 sein</translation>
    </message>
    <message>
        <source>plan: unknown paper &apos;%1&apos; (A4 or Letter)</source>
        <translation>plan: unbekanntes Papier „%1“ (A4 oder Letter)</translation>
    </message>
    <message>
        <source>%1: the plan could not be drawn</source>
        <translation>%1: der Plan konnte nicht gezeichnet werden</translation>
    </message>
    <message>
        <source>render: &apos;%1&apos; is not a .png file (render writes PNG only)</source>
        <translation>render: „%1“ ist keine .png-Datei (render schreibt nur PNG)</translation>
    </message>
    <message>
        <source>render: unknown view &apos;%1&apos; (front, top or 3d)</source>
        <translation>render: unbekannte Ansicht „%1“ (front, top oder 3d)</translation>
    </message>
    <message>
        <source>render: malformed size &apos;%1&apos; (WxH, each 1 to 16384)</source>
        <translation>render: fehlerhafte Größe „%1“ (WxH, jeweils 1 bis 16384)</translation>
    </message>
    <message>
        <source>%1: --min-vertical-g needs a number no more than 1, not &apos;%2&apos;</source>
        <translation>%1: --min-vertical-g braucht eine Zahl von höchstens 1, nicht „%2“</translation>
    </message>
    <message>
        <source>%1: --max-vertical-g needs a number no less than 1, not &apos;%2&apos;</source>
        <translation>%1: --max-vertical-g braucht eine Zahl von mindestens 1, nicht „%2“</translation>
    </message>
    <message>
        <source>%1: %2 needs --speed</source>
        <translation>%1: %2 braucht --speed</translation>
    </message>
    <message>
        <source>%1: expected 24 points, found %2</source>
        <translation>%1: 24 Punkte erwartet, %2 gefunden</translation>
    </message>
    <message>
        <source>Usage: vantrel-cli check TRACK|DIR... [--json] [--no-tunnel] [--jobs N] [--max-slope P]
                         [--min-radius R] [--min-clearance C] [--speed KMH
                         [--units-per-metre U] [--max-side-g G] [--min-vertical-g G]
                         [--max-vertical-g G]]

Rebuilds each track&apos;s body as the editor does (tunnels on unless --no-tunnel) and
reports, one line per problem:
  collisions   places where the road runs into itself: samples at least 7 apart
               around the loop whose centres lie within 10 of each other in x and
               z, with heights 15 or less apart, too close for a tunnel
  out of volume  control points outside the working volume, 0 to 400 on each axis,
               and stretches of samples whose road edges leave 0 to 400 in x or z
  degenerate   segments of no samples (shorter than 10), and samples whose
               neighbours coincide with them, so that the road has no width there
  limits       with --max-slope P (percent), --min-radius R or --min-clearance C
               (each a number above 0), each stretch of samples steeper than P,
               bending tighter than R in 3-D, or with less than C between it and
               the track above or below it within its tunnel window; a value
               within 0.01% of a limit counts as on it and passes (the samples
               are single-precision floats)
  forces       with --speed KMH, each stretch where a car at that speed leaves the
               road over a crest (0 g or less), and with --max-side-g G,
               --min-vertical-g G (at most 1) or --max-vertical-g G (at least 1),
               each stretch where a turn pulls it sideways harder than G, or a
               crest or dip gives less or more than G vertically
then a line with the samples, the length and the tunnels (places and raised
sections, as info counts them), and a summary. Samples count from 0 along the track,
segments from 0 to 11. --json prints one JSON object per file, one per line.

A folder stands for every *.trk below it, in the order of their paths, and the
summary then counts tracks: &quot;37 tracks, 3 with problems&quot;. --jobs N checks N
tracks at once (by default one for each core); the output is the same whatever N.

The forces, in g, come from the circle through each sample and its neighbours: its
curvature k (1/radius, towards its centre) times the speed squared is the car&apos;s
acceleration. The vertical force is 1 + v^2 k_y / g (k_y the second derivative of
the height over the distance: 1 g on a level or a straight ramp, 1 - v^2/(R g) over
a crest of radius R), the sideways force v^2 times the size of k&apos;s horizontal part
across the direction of travel over g (v^2/(R g) on a flat turn of radius R). The
track&apos;s units become metres by --units-per-metre U, 2 unless given (the road, 21
units across, 10.5 m wide). With --speed the figures&apos; line ends with the largest
speed at which the car stays on the road and within the force limits.

Exit status: 0 when every file is clean, 1 when a problem was found, 2 when a
file could not be read or the usage was wrong.
</source>
        <translation>Aufruf: vantrel-cli check TRACK|DIR... [--json] [--no-tunnel] [--jobs N] [--max-slope P]
                         [--min-radius R] [--min-clearance C] [--speed KMH
                         [--units-per-metre U] [--max-side-g G] [--min-vertical-g G]
                         [--max-vertical-g G]]

Baut den Körper jeder Strecke wie der Editor neu auf (Tunnel an, außer mit --no-tunnel)
und meldet, eine Zeile je Problem:
  collisions   Stellen, an denen die Fahrbahn in sich selbst läuft: Abtastpunkte, die
               auf der Runde mindestens 7 auseinanderliegen und deren Mitten in x und z
               höchstens 10 voneinander entfernt sind, mit Höhen, die höchstens 15
               auseinanderliegen, zu nah für einen Tunnel
  out of volume  Kontrollpunkte außerhalb des Arbeitsraums, 0 bis 400 auf jeder Achse,
               und Abschnitte von Abtastpunkten, deren Fahrbahnränder 0 bis 400 in x
               oder z verlassen
  degenerate   Segmente ohne Abtastpunkte (kürzer als 10) und Abtastpunkte, deren
               Nachbarn mit ihnen zusammenfallen, sodass die Fahrbahn dort keine Breite hat
  limits       mit --max-slope P (Prozent), --min-radius R oder --min-clearance C
               (jeweils eine Zahl über 0) jeder Abschnitt von Abtastpunkten, der steiler
               als P ist, enger als R in 3D kurvt oder weniger als C Abstand zur Strecke
               über oder unter ihm in seinem Tunnelfenster hat; ein Wert innerhalb von
               0.01% eines Grenzwerts gilt als darauf und besteht (die Abtastpunkte sind
               Gleitkommazahlen einfacher Genauigkeit)
  forces       mit --speed KMH jeder Abschnitt, auf dem ein Fahrzeug bei dieser
               Geschwindigkeit über eine Kuppe die Fahrbahn verlässt (0 g oder weniger),
               und mit --max-side-g G, --min-vertical-g G (höchstens 1) oder
               --max-vertical-g G (mindestens 1) jeder Abschnitt, auf dem eine Kurve es
               stärker als G seitwärts zieht oder eine Kuppe oder Senke vertikal weniger
               oder mehr als G ergibt
danach eine Zeile mit den Abtastpunkten, der Länge und den Tunneln (Stellen und
angehobene Abschnitte, wie info sie zählt) und eine Zusammenfassung. Abtastpunkte zählen
ab 0 entlang der Strecke, Segmente von 0 bis 11. --json gibt ein JSON-Objekt je Datei aus,
eines je Zeile.

Ein Ordner steht für jede *.trk darunter, in der Reihenfolge ihrer Pfade, und die
Zusammenfassung zählt dann Strecken: &quot;37 tracks, 3 with problems&quot;. --jobs N prüft N
Strecken zugleich (standardmäßig eine je Kern); die Ausgabe ist bei jedem N dieselbe.

Die Kräfte, in g, ergeben sich aus dem Kreis durch jeden Abtastpunkt und seine Nachbarn:
seine Krümmung k (1/Radius, zu seiner Mitte hin) mal dem Quadrat der Geschwindigkeit ist
die Beschleunigung des Fahrzeugs. Die Vertikalkraft ist 1 + v^2 k_y / g (k_y die zweite
Ableitung der Höhe nach der Entfernung: 1 g in der Ebene oder auf einer geraden Rampe,
1 - v^2/(R g) über einer Kuppe mit Radius R), die Seitenkraft v^2 mal der Größe des
waagerechten Teils von k quer zur Fahrtrichtung, geteilt durch g (v^2/(R g) in einer
flachen Kurve mit Radius R). Die Einheiten der Strecke werden durch --units-per-metre U
zu Metern, 2, wenn nicht angegeben (die Fahrbahn, 21 Einheiten breit, ist 10.5 m breit).
Mit --speed endet die Zeile der Kennzahlen mit der größten Geschwindigkeit, bei der das
Fahrzeug auf der Fahrbahn und innerhalb der Kraftgrenzen bleibt.

Rückgabewert: 0, wenn jede Datei fehlerfrei ist, 1, wenn ein Problem gefunden wurde,
2, wenn eine Datei nicht gelesen werden konnte oder der Aufruf falsch war.
</translation>
    </message>
    <message>
        <source>Usage: vantrel-cli diff A B [--json] [--picture OUT.png|svg [--view front|top]]

Compares the track B with the track A: each point that moved, with its number,
whether it is on the track or a direction handle, how far it moved along x, y
and z (in the file&apos;s steps: 1/30 of a unit in x and z, 1/20 in y) and where it
is now; then the figures that changed (samples, length, tunnels, bounds) and the
problems that went away or appeared, in check&apos;s words. Nothing when the points
are equal. --json prints one JSON object, also when they are equal.

--picture draws both into a 400x400 PNG or SVG picture (by the name&apos;s extension)
in the Top view, or the Front view with --view front: A in grey, B in its own
colours over it, each moved point ringed in green.

Exit status: 0 when the points are equal, 1 when they differ, 2 when a file could
not be read or written or the usage was wrong.
</source>
        <translation>Aufruf: vantrel-cli diff A B [--json] [--picture OUT.png|svg [--view front|top]]

Vergleicht die Strecke B mit der Strecke A: jeden Punkt, der sich bewegt hat, mit seiner
Nummer, ob er auf der Strecke liegt oder ein Richtungsgriff ist, wie weit er sich entlang
x, y und z bewegt hat (in den Schritten der Datei: 1/30 einer Einheit in x und z, 1/20
in y) und wo er jetzt liegt; dann die Kennzahlen, die sich geändert haben (Abtastpunkte,
Länge, Tunnel, Grenzen), und die Probleme, die verschwunden oder hinzugekommen sind, in
den Worten von check. Nichts, wenn die Punkte gleich sind. --json gibt ein JSON-Objekt
aus, auch wenn sie gleich sind.

--picture zeichnet beide in ein 400x400 großes PNG- oder SVG-Bild (nach der Endung des
Namens) in der Draufsicht oder mit --view front in der Vorderansicht: A in Grau, B in
seinen eigenen Farben darüber, jeder bewegte Punkt grün umringt.

Rückgabewert: 0, wenn die Punkte gleich sind, 1, wenn sie sich unterscheiden, 2, wenn
eine Datei nicht gelesen oder geschrieben werden konnte oder der Aufruf falsch war.
</translation>
    </message>
    <message>
        <source>Usage: vantrel-cli export IN OUT.obj|OUT.glb|OUT.gltf [--no-tunnel] [--force]

Writes the track body (road surface and both sides down to the feet, closed
around the loop, with normals) as a mesh, in the format of OUT&apos;s extension:
  .obj   Wavefront OBJ
  .glb   binary glTF 2.0
  .gltf  glTF 2.0 as JSON, the buffer embedded as a data URI
The glTF mesh has two primitives, the road and the sides, each with its own
material; y is up and one unit is one unit of the working volume.
A track with no body (no surface at all, e.g. all its points in one place)
writes nothing: export says so and exits with status 1. --force replaces OUT
even when it is read-only.
</source>
        <translation>Aufruf: vantrel-cli export IN OUT.obj|OUT.glb|OUT.gltf [--no-tunnel] [--force]

Schreibt den Streckenkörper (Fahrbahnoberfläche und beide Seiten bis zu den Füßen,
rund um die Runde geschlossen, mit Normalen) als Netz, im Format der Endung von OUT:
  .obj   Wavefront OBJ
  .glb   binäres glTF 2.0
  .gltf  glTF 2.0 als JSON, der Puffer als Daten-URI eingebettet
Das glTF-Netz hat zwei Primitive, die Fahrbahn und die Seiten, jede mit eigenem
Material; y zeigt nach oben, und eine Einheit ist eine Einheit des Arbeitsraums.
Eine Strecke ohne Körper (gar keine Oberfläche, z. B. alle ihre Punkte an einer Stelle)
schreibt nichts: export sagt es und endet mit Status 1. --force ersetzt OUT auch dann,
wenn es schreibgeschützt ist.
</translation>
    </message>
    <message>
        <source>Usage: vantrel-cli fit IN OUT [--height H] [--scale U] [--margin M] [--id ID]

Fits the 12 segments of a track to the closed outline in IN and saves the track to
OUT, rebuilt as a new Front view paints it. IN is an SVG drawing (its first closed
path, or the one whose id is ID; the drawing&apos;s y runs down, the track&apos;s z up), a GPX
track (a lap: latitude and longitude on a plane in metres, north up, with the
elevations) or a text file of &quot;x z&quot; or &quot;x y z&quot; rows (a header line allowed).
The outline is centred and fills the 400-unit volume inside a margin of M units
(20), or is drawn at U units per metre (per unit of the file). Heights come from the
file at the same scale, the lowest at 50, or all at H (50 when the file has none).
Prints the largest and the mean distance between outline and track, in units and
in per cent of the outline&apos;s size, then the number of samples.

An outline that is not closed, has fewer than 3 places, lies on one line, holds a
number that is not finite or comes in a file over 16 MiB is refused with one line
and status 2, and nothing is written.
</source>
        <translation>Aufruf: vantrel-cli fit IN OUT [--height H] [--scale U] [--margin M] [--id ID]

Passt die 12 Segmente einer Strecke an den geschlossenen Umriss in IN an und speichert
die Strecke nach OUT, neu aufgebaut, wie eine neue Vorderansicht sie zeichnet. IN ist
eine SVG-Zeichnung (ihr erster geschlossener Pfad oder der mit der id ID; das y der
Zeichnung läuft nach unten, das z der Strecke nach oben), ein GPX-Track (eine Runde:
Breite und Länge auf einer Ebene in Metern, Norden oben, mit den Höhen) oder eine
Textdatei mit Zeilen &quot;x z&quot; oder &quot;x y z&quot; (eine Kopfzeile ist erlaubt).
Der Umriss wird zentriert und füllt den Raum von 400 Einheiten innerhalb eines Randes
von M Einheiten (20) oder wird mit U Einheiten je Meter (je Einheit der Datei)
gezeichnet. Höhen kommen aus der Datei im selben Maßstab, die niedrigste auf 50, oder
alle auf H (50, wenn die Datei keine hat).
Gibt die größte und die mittlere Entfernung zwischen Umriss und Strecke aus, in
Einheiten und in Prozent der Größe des Umrisses, dann die Zahl der Abtastpunkte.

Ein Umriss, der nicht geschlossen ist, weniger als 3 Stellen hat, auf einer Linie
liegt, eine nicht endliche Zahl enthält oder in einer Datei über 16 MiB kommt, wird mit
einer Zeile und Status 2 abgelehnt, und nichts wird geschrieben.
</translation>
    </message>
    <message>
        <source>Usage: vantrel-cli fix IN OUT [--max-slope PERCENT] [--min-radius UNITS]
                      [--min-clearance UNITS] [--speed KMH [--units-per-metre U]
                      [--max-side-g G] [--min-vertical-g G] [--max-vertical-g G]] [--force]

Opens IN and checks it as check does with the same options. For each problem in
check&apos;s order it looks for the smallest change of the fewest control points that
removes it without making a new one: a collision&apos;s upper stretch lifted (or the lower
one lowered), a point outside the volume moved inside with its handle, a road outside
moved toward the middle, a steep rise or a crest spread over the points around it, a
tight turn widened, a low clearance lifted or lowered; moves of up to 60 units. Each fix
is applied and the track checked again, until no problem left has a fix. Prints one
line per fix (&quot;fixed&quot;, check&apos;s words, what it did), one per problem left (&quot;not
fixed&quot;), and a summary; then saves the track to OUT with its body rebuilt and prints
the number of samples, as rebuild does.

Exit status: 0 when no problem is left, 1 when some are or a file cannot be read or
written, 2 on a usage error.
</source>
        <translation>Aufruf: vantrel-cli fix IN OUT [--max-slope PERCENT] [--min-radius UNITS]
                       [--min-clearance UNITS] [--speed KMH [--units-per-metre U]
                       [--max-side-g G] [--min-vertical-g G] [--max-vertical-g G]] [--force]

Öffnet IN und prüft es wie check mit denselben Optionen. Für jedes Problem in der
Reihenfolge von check sucht es die kleinste Änderung der wenigsten Kontrollpunkte, die
es behebt, ohne ein neues zu schaffen: der obere Abschnitt einer Kollision angehoben
(oder der untere abgesenkt), ein Punkt außerhalb des Raums mit seinem Griff
hineingerückt, eine Fahrbahn außerhalb zur Mitte hin gerückt, ein steiler Anstieg oder
eine Kuppe auf die Punkte ringsum verteilt, eine enge Kurve geweitet, ein geringer
Freiraum angehoben oder abgesenkt; Verschiebungen bis zu 60 Einheiten. Jede Behebung
wird angewandt und die Strecke erneut geprüft, bis kein verbliebenes Problem mehr eine
Behebung hat. Gibt eine Zeile je Behebung aus (&quot;fixed&quot;, die Worte von check, was getan
wurde), eine je verbliebenem Problem (&quot;not fixed&quot;) und eine Zusammenfassung; speichert
dann die Strecke mit neu aufgebautem Körper nach OUT und gibt wie rebuild die Zahl der
Abtastpunkte aus.

Rückgabewert: 0, wenn kein Problem bleibt, 1, wenn welche bleiben oder eine Datei nicht
gelesen oder geschrieben werden kann, 2 bei einem Aufruffehler.
</translation>
    </message>
    <message>
        <source>Usage: vantrel-cli info IN [--json] [--speed KMH] [--units-per-metre U]
                       [--max-side-g G] [--min-vertical-g G] [--max-vertical-g G]

Prints the 24 points as loaded, the samples per segment and in all, the track
length, the bounding box of the track body and the number of places where the
tunnel pass raised the track. --json prints one JSON object.

With any of the other options it adds the scale (U track units to a metre, 2
unless given), the largest speed at which the car stays on the road over every
crest and, with force limits, within them (see check --help), and with --speed
the largest sideways and the least and largest vertical force there, in g.
</source>
        <translation>Aufruf: vantrel-cli info IN [--json] [--speed KMH] [--units-per-metre U]
                        [--max-side-g G] [--min-vertical-g G] [--max-vertical-g G]

Gibt die 24 Punkte wie geladen aus, die Abtastpunkte je Segment und insgesamt, die
Streckenlänge, den umgebenden Quader des Streckenkörpers und die Zahl der Stellen, an
denen der Tunneldurchlauf die Strecke angehoben hat. --json gibt ein JSON-Objekt aus.

Mit einer der anderen Optionen kommen der Maßstab hinzu (U Streckeneinheiten je Meter, 2,
wenn nicht angegeben), die größte Geschwindigkeit, bei der das Fahrzeug über jede Kuppe
auf der Fahrbahn bleibt und, mit Kraftgrenzen, innerhalb dieser (siehe check --help), und
mit --speed die größte Seitenkraft sowie die kleinste und größte Vertikalkraft dort, in g.
</translation>
    </message>
    <message>
        <source>Usage: vantrel-cli new [--seed N] [--force] OUT
       vantrel-cli new --from-text IN.txt [--force] OUT

Makes a new random track as File New does, shows it once in a fresh Front view
(track body, tunnels on) and saves it to OUT. The generator is seeded with N, or
with the clock. Prints the number of samples (on the standard error when OUT is
a stream such as /dev/stdout). --force replaces OUT even when it is read-only.

With --from-text the track has the points of IN.txt (standard input for -), a
text as vantrel-cli text prints it: exactly those numbers, saved as a save
stores them.
</source>
        <translation>Aufruf: vantrel-cli new [--seed N] [--force] OUT
        vantrel-cli new --from-text IN.txt [--force] OUT

Erzeugt eine neue Zufallsstrecke wie Datei &gt; Neu, zeigt sie einmal in einer frischen
Vorderansicht (Streckenkörper, Tunnel an) und speichert sie nach OUT. Der Generator wird
mit N oder mit der Uhr initialisiert. Gibt die Zahl der Abtastpunkte aus (auf der
Standardfehlerausgabe, wenn OUT ein Datenstrom wie /dev/stdout ist). --force ersetzt OUT
auch dann, wenn es schreibgeschützt ist.

Mit --from-text hat die Strecke die Punkte aus IN.txt (Standardeingabe bei -), einem
Text, wie vantrel-cli text ihn ausgibt: genau diese Zahlen, gespeichert, wie Speichern
sie ablegt.
</translation>
    </message>
    <message>
        <source>Usage: vantrel-cli plan TRACK OUT.pdf [--max-slope P] [--min-radius R]
                        [--min-clearance C] [--paper A4|Letter] [--landscape]
                        [--force]

Rebuilds the track as the editor does (tunnels on) and writes its plan sheets as
vector line art into a PDF, on as many pages as they need: the Front and Top views
to a stated scale with a scale bar, a grid and the point numbers; the 3D view; the
profile graphs of height, slope, radius and clearance along the track; the table of
the 24 points with the words the file holds; and the problems check finds, with the
stretches past the limits given (as check takes them). Each page carries the file
name, the date and its page number. Paper A4 (default) or Letter, portrait unless
--landscape. The PDF is written whole or not at all; --force replaces OUT even
when it is read-only.
</source>
        <translation>Aufruf: vantrel-cli plan TRACK OUT.pdf [--max-slope P] [--min-radius R]
                        [--min-clearance C] [--paper A4|Letter] [--landscape]
                        [--force]

Baut die Strecke wie der Editor neu auf (Tunnel an) und schreibt ihre Planblätter als
Vektor-Strichzeichnung in ein PDF, auf so vielen Seiten, wie sie brauchen: Vorder- und
Draufsicht in einem angegebenen Maßstab mit Maßstabsleiste, Gitter und Punktnummern; die
3D-Ansicht; die Profilgraphen von Höhe, Steigung, Radius und Freiraum entlang der
Strecke; die Tabelle der 24 Punkte mit den Wörtern, die die Datei enthält; und die
Probleme, die check findet, mit den Abschnitten jenseits der angegebenen Grenzwerte (wie
check sie nimmt). Jede Seite trägt den Dateinamen, das Datum und ihre Seitennummer.
Papier A4 (Vorgabe) oder Letter, Hochformat, außer mit --landscape. Das PDF wird ganz
oder gar nicht geschrieben; --force ersetzt OUT auch dann, wenn es schreibgeschützt ist.
</translation>
    </message>
    <message>
        <source>Usage: vantrel-cli rebuild IN OUT [--no-tunnel] [--force]

Opens IN as the editor does, paints it once in a fresh Front view (track body;
tunnels on unless --no-tunnel) and saves it to OUT, so that OUT holds the complete
track body. Prints the number of samples (on the standard error when OUT is a
stream such as /dev/stdout). --force replaces OUT even when it is read-only.
</source>
        <translation>Aufruf: vantrel-cli rebuild IN OUT [--no-tunnel] [--force]

Öffnet IN wie der Editor, zeichnet es einmal in einer frischen Vorderansicht
(Streckenkörper; Tunnel an, außer mit --no-tunnel) und speichert es nach OUT, sodass OUT
den vollständigen Streckenkörper enthält. Gibt die Zahl der Abtastpunkte aus (auf der
Standardfehlerausgabe, wenn OUT ein Datenstrom wie /dev/stdout ist). --force ersetzt OUT
auch dann, wenn es schreibgeschützt ist.
</translation>
    </message>
    <message>
        <source>Usage: vantrel-cli render IN OUT.png [--view front|top|3d] [--centre-line]
                          [--no-tunnel] [--size WxH] [--anisotropic] [--problems]
                          [--force]

Paints the picture that a view with a client area of WxH (default 400x400,
isotropic, Front view, track body, tunnels on) shows, into a PNG file.
OUT must end in .png (in any case), or be a device, a pipe or a standard stream
such as /dev/stdout; another extension is a usage error. --force replaces OUT
even when it is read-only. --problems marks over the picture what check finds:
a red ring where the road runs into itself, an orange square at a point outside
the working volume, a magenta triangle on a segment without samples or road
width.
</source>
        <translation>Aufruf: vantrel-cli render IN OUT.png [--view front|top|3d] [--centre-line]
                          [--no-tunnel] [--size WxH] [--anisotropic] [--problems]
                          [--force]

Zeichnet das Bild, das eine Ansicht mit einem Innenbereich von WxH (Vorgabe 400x400,
isotrop, Vorderansicht, Streckenkörper, Tunnel an) zeigt, in eine PNG-Datei.
OUT muss auf .png enden (in beliebiger Schreibung) oder ein Gerät, eine Pipe oder ein
Standarddatenstrom wie /dev/stdout sein; eine andere Endung ist ein Aufruffehler.
--force ersetzt OUT auch dann, wenn es schreibgeschützt ist. --problems markiert über
dem Bild, was check findet: einen roten Ring, wo die Fahrbahn in sich selbst läuft, ein
orangefarbenes Quadrat an einem Punkt außerhalb des Arbeitsraums, ein magentafarbenes
Dreieck an einem Segment ohne Abtastpunkte oder Fahrbahnbreite.
</translation>
    </message>
    <message>
        <source>Usage: vantrel-cli text TRACK

Prints the 24 points of TRACK, one a line: the point&apos;s number, &quot;track&quot; for a
point on the track or &quot;handle&quot; for the direction handle of the point before it,
and x, y and z, each written so that reading it back gives the very same number.
Then, as lines starting with &apos;#&apos;, the figures of the track body rebuilt as info
does: samples, length, bounds and tunnels. vantrel-cli new --from-text reads the
text back; lines starting with &apos;#&apos; are passed over. Made to be a diff driver&apos;s
textconv in git (see the README).
</source>
        <translation>Aufruf: vantrel-cli text TRACK

Gibt die 24 Punkte von TRACK aus, einen je Zeile: die Nummer des Punkts, &quot;track&quot; für
einen Punkt auf der Strecke oder &quot;handle&quot; für den Richtungsgriff des Punkts davor, und
x, y und z, jeweils so geschrieben, dass das Zurücklesen genau dieselbe Zahl ergibt.
Dann, als Zeilen, die mit &apos;#&apos; beginnen, die Kennzahlen des wie bei info neu aufgebauten
Streckenkörpers: Abtastpunkte, Länge, Grenzen und Tunnel. vantrel-cli new --from-text
liest den Text zurück; Zeilen, die mit &apos;#&apos; beginnen, werden übergangen. Gedacht als
textconv eines Diff-Treibers in git (siehe das README).
</translation>
    </message>
    <message>
        <source>describe a track</source>
        <translation>eine Strecke beschreiben</translation>
    </message>
    <message>
        <source>find where a track runs into itself and other faults</source>
        <translation>finden, wo eine Strecke in sich selbst läuft, und andere Fehler</translation>
    </message>
    <message>
        <source>fit a track to an outline (SVG, GPX, CSV)</source>
        <translation>eine Strecke an einen Umriss anpassen (SVG, GPX, CSV)</translation>
    </message>
    <message>
        <source>make a new random track, or one from text, and save it</source>
        <translation>eine neue Zufallsstrecke oder eine aus Text erzeugen und speichern</translation>
    </message>
    <message>
        <source>open a track, rebuild its body and save it</source>
        <translation>eine Strecke öffnen, ihren Körper neu aufbauen und speichern</translation>
    </message>
    <message>
        <source>paint a view of the track into a PNG picture</source>
        <translation>eine Ansicht der Strecke in ein PNG-Bild zeichnen</translation>
    </message>
    <message>
        <source>print a track as text that reads back exactly</source>
        <translation>eine Strecke als Text ausgeben, der sich genau zurücklesen lässt</translation>
    </message>
    <message>
        <source>remove what check finds by small moves of a few points, and save</source>
        <translation>beheben, was check findet, durch kleine Verschiebungen weniger Punkte, und speichern</translation>
    </message>
    <message>
        <source>show which points moved between two tracks</source>
        <translation>zeigen, welche Punkte sich zwischen zwei Strecken bewegt haben</translation>
    </message>
    <message>
        <source>write the plan sheets of a track as a PDF</source>
        <translation>die Planblätter einer Strecke als PDF schreiben</translation>
    </message>
    <message>
        <source>write the track body as a mesh</source>
        <translation>den Streckenkörper als Netz schreiben</translation>
    </message>
</context>
</TS>
