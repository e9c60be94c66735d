# Shared by the accessibility tests: the program on an archive with one file missing (so
# that the run has an error report too) and the reports that run makes, in order.
#   source a11y_lib.sh PROGRAM     (under scripts/x11-session and tests/a11y/a11y-session)
source "$(dirname "${BASH_SOURCE[0]}")/../e2e/setup_lib.sh"

PYTHON=/usr/bin/python3 # Debian's, with pyatspi
A11Y_DIR=$(dirname "${BASH_SOURCE[0]}")
MISSING_FILE=readme.txt

# The sample archive less one file: its move fails with an error report.
setup_archive_with_error() {
    setup_archive
    rm "$ARCHIVE/$MISSING_FILE"
}

# One line per report of a run answered "Ja", each a text its announcement must contain.
expected_reports() {
    local folder destination source
    echo "Schritte der Installation:"
    echo "Initialisiere... Reserviere Speicher..."
    echo "Initialisiere... Lade Informationsdateien..."
    while IFS= read -r folder; do
        echo "Erstelle Ordner \"$folder\"..."
    done < <(iconv -f CP1252 -t UTF-8 "$ARCHIVE/InstDir.inf" | tr -d '\r')
    while IFS= read -r destination; do
        source=${destination##*\\}
        echo "Extrahiere Dateiname..."
        echo "Verschiebe Datei \"$source\" nach \"$destination\"..."
        [ -e "$ARCHIVE/$source" ] || echo "Konnte Datei nicht verschieben."
    done < <(iconv -f CP1252 -t UTF-8 "$ARCHIVE/InstFile.inf" | tr -d '\r')
    echo "Es sind Fehler bei der Installation aufgetreten."
}
