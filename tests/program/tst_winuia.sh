#!/usr/bin/env bash
# Starts the real Windows program under Wine and reads its window through UI Automation from
# another process, as a Windows screen reader does: every element's control type, name,
# AutomationId, focus and enabled state, and the result's description with the counts, as the
# window starts, after a run of GEHEIMNACHRICHT over three rows, with the block tables shown and
# after a reset; each against the table of what the window shows then. Wine 10's client gives no
# values of the elements (the text of a field, the stepper's position and range) across processes:
# tst_uiautomation reads those in the window's own process.
# Usage: tst_winuia.sh EMULATOR PROGRAM WINWINDOW UIACLIENT
#   EMULATOR: the build's Wine runner and its arguments, as a CMake list
set -euo pipefail
# shellcheck source=tests/program/wine-session.sh
source "$(dirname "$0")/wine-session.sh"
program=$2 helper=$3 client=$4
trap 'rm -f "$log"' EXIT
ask() { "${wine[@]}" "$helper" "$@" 2>>"$log" | tr -d '\r'; }

# The tree UI Automation gives now, against the one expected (a line an element, as uiaclient
# prints them), in the order a screen reader's object navigation walks them.
expect_tree() {
    local view=$1 expected=$2 tree
    tree=$("${wine[@]}" "$client" tree 2>>"$log" | tr -d '\r')
    if [[ $tree != "$expected" ]]; then
        echo "UI Automation reads the window $view otherwise than expected (- expected, + read):"
        diff <(echo "$expected") <(echo "$tree") || true
        fail "the window $view"
    fi
}

"${wine[@]}" "$program" 2>>"$log" &
pid=$!
trap 'kill $pid 2>/dev/null || true; rm -f "$log"' EXIT

# As the window starts: the focus in the text field, the counts and the tables' toggle disabled, the
# stepper a spinner with its arrows, the radio groups with their items.
setup=$(cat <<'EOF'
Window|Gartenzaun-und Sägezahn-Chiffre|QApplication.Form1|focus|
Pane||QApplication.Form1.Panel1||
Text|Plaintext|QApplication.Form1.Panel1.Label1||
Edit|Plaintext|QApplication.Form1.Panel1.Edit1|focus|
Group|Programmsteuerung|QApplication.Form1.Panel1.GroupBox1||
Button|Chiffrieren|QApplication.Form1.Panel1.GroupBox1.Button1||
Button|Wiederholen|QApplication.Form1.Panel1.GroupBox1.BitBtn1||
Button|Schließen|QApplication.Form1.Panel1.GroupBox1.BitBtn2||
Group|Arbeitsrichtung|QApplication.Form1.Panel1.GroupBox1.RadioGroup1||
RadioButton|Chiffrieren|QApplication.Form1.Panel1.GroupBox1.RadioGroup1.QRadioButton||
RadioButton|Dechiffrieren|QApplication.Form1.Panel1.GroupBox1.RadioGroup1.QRadioButton||
Button|Blocktabellen einblenden|QApplication.Form1.Panel1.GroupBox1.BitBtn3|disabled|
Edit|Anzahl der Zeichen|QApplication.Form1.Panel1.Edit2|disabled|
Text|Anzahl der Zeichen|QApplication.Form1.Panel1.StaticText1||
Edit|Blocklänge|QApplication.Form1.Panel1.Edit3|disabled|
Text|Blocklänge|QApplication.Form1.Panel1.StaticText2||
Group|Textquelle|QApplication.Form1.Panel1.RadioGroup2||
RadioButton|den Textchreibe ich selbst ein|QApplication.Form1.Panel1.RadioGroup2.QRadioButton||
RadioButton|den Text will ich aus einer anderen Anwendung bereinigt einkopieren|QApplication.Form1.Panel1.RadioGroup2.QRadioButton||
Spinner|Zeilenzahl einstellen|QApplication.Form1.Panel1.UpDown1||
Button|Erhöhen|QApplication.Form1.Panel1.UpDown1.QToolButton||
Button|Verringern|QApplication.Form1.Panel1.UpDown1.QToolButton||
Edit|Zeilenzahl|QApplication.Form1.Panel1.Edit4|disabled|
Text|zeiliger Gartenzaunchiffre|QApplication.Form1.Panel1.StaticText3||
EOF
)
expect_tree "as it starts" "$setup"

# After the run the input, its selectors and the run button are gone, and the result has the focus
# and the counts as its description.
result=$(cat <<'EOF'
Window|Gartenzaun-und Sägezahn-Chiffre|QApplication.Form1|focus|
Pane||QApplication.Form1.Panel1||
Group|Programmsteuerung|QApplication.Form1.Panel1.GroupBox1||
Button|Wiederholen|QApplication.Form1.Panel1.GroupBox1.BitBtn1||
Button|Schließen|QApplication.Form1.Panel1.GroupBox1.BitBtn2||
Button|Blocktabellen einblenden|QApplication.Form1.Panel1.GroupBox1.BitBtn3||
Edit|Anzahl der Zeichen|QApplication.Form1.Panel1.Edit2|disabled|
Text|Anzahl der Zeichen|QApplication.Form1.Panel1.StaticText1||
Edit|Blocklänge|QApplication.Form1.Panel1.Edit3|disabled|
Text|Blocklänge|QApplication.Form1.Panel1.StaticText2||
Spinner|Zeilenzahl einstellen|QApplication.Form1.Panel1.UpDown1||
Button|Erhöhen|QApplication.Form1.Panel1.UpDown1.QToolButton||
Button|Verringern|QApplication.Form1.Panel1.UpDown1.QToolButton||
Edit|Zeilenzahl|QApplication.Form1.Panel1.Edit4|disabled|
Text|zeiliger Gartenzaunchiffre|QApplication.Form1.Panel1.StaticText3||
Edit|Ergebnis|QApplication.Form1.Panel1.Edit6|focus|Anzahl der Zeichen 15, Blocklänge 5
Text|Ergebnis|QApplication.Form1.Panel1.StaticText4||
EOF
)
ask run
expect_tree "after a run" "$result"

# Alt+B shows the block tables, a field a row, and the toggle takes the focus with its new caption.
# The rows the text does not fill say that they are empty.
tables=$(cat <<'EOF'
Window|Gartenzaun-und Sägezahn-Chiffre|QApplication.Form1|focus|
Pane||QApplication.Form1.Panel1||
Group|Programmsteuerung|QApplication.Form1.Panel1.GroupBox1||
Button|Wiederholen|QApplication.Form1.Panel1.GroupBox1.BitBtn1||
Button|Schließen|QApplication.Form1.Panel1.GroupBox1.BitBtn2||
Button|Blocktabellen ausblenden|QApplication.Form1.Panel1.GroupBox1.BitBtn3|focus|
Edit|Anzahl der Zeichen|QApplication.Form1.Panel1.Edit2|disabled|
Text|Anzahl der Zeichen|QApplication.Form1.Panel1.StaticText1||
Edit|Blocklänge|QApplication.Form1.Panel1.Edit3|disabled|
Text|Blocklänge|QApplication.Form1.Panel1.StaticText2||
Spinner|Zeilenzahl einstellen|QApplication.Form1.Panel1.UpDown1||
Button|Erhöhen|QApplication.Form1.Panel1.UpDown1.QToolButton||
Button|Verringern|QApplication.Form1.Panel1.UpDown1.QToolButton||
Edit|Zeilenzahl|QApplication.Form1.Panel1.Edit4|disabled|
Text|zeiliger Gartenzaunchiffre|QApplication.Form1.Panel1.StaticText3||
Edit|Ergebnis|QApplication.Form1.Panel1.Edit6||Anzahl der Zeichen 15, Blocklänge 5
Group|Blocktabellen|QApplication.Form1.Panel1.GroupBox2||
Edit|Blocktabelle Zeile 1|QApplication.Form1.Panel1.GroupBox2.Edit7||
Edit|Blocktabelle Zeile 2|QApplication.Form1.Panel1.GroupBox2.Edit8||
Edit|Blocktabelle Zeile 3|QApplication.Form1.Panel1.GroupBox2.Edit9||
Edit|Blocktabelle Zeile 4|QApplication.Form1.Panel1.GroupBox2.Edit10||leer
Edit|Blocktabelle Zeile 5|QApplication.Form1.Panel1.GroupBox2.Edit11||leer
Text|Ergebnis|QApplication.Form1.Panel1.StaticText4||
EOF
)
ask tables
expect_tree "with the block tables" "$tables"

# The reset brings the setup view back without the text field's label (the run hid it), the tables
# hidden, the toggle keeping its caption, and the focus in the text field.
reset=$(cat <<'EOF'
Window|Gartenzaun-und Sägezahn-Chiffre|QApplication.Form1|focus|
Pane||QApplication.Form1.Panel1||
Edit|Plaintext|QApplication.Form1.Panel1.Edit1|focus|
Group|Programmsteuerung|QApplication.Form1.Panel1.GroupBox1||
Button|Chiffrieren|QApplication.Form1.Panel1.GroupBox1.Button1||
Button|Wiederholen|QApplication.Form1.Panel1.GroupBox1.BitBtn1||
Button|Schließen|QApplication.Form1.Panel1.GroupBox1.BitBtn2||
Group|Arbeitsrichtung|QApplication.Form1.Panel1.GroupBox1.RadioGroup1||
RadioButton|Chiffrieren|QApplication.Form1.Panel1.GroupBox1.RadioGroup1.QRadioButton||
RadioButton|Dechiffrieren|QApplication.Form1.Panel1.GroupBox1.RadioGroup1.QRadioButton||
Button|Blocktabellen ausblenden|QApplication.Form1.Panel1.GroupBox1.BitBtn3||
Edit|Anzahl der Zeichen|QApplication.Form1.Panel1.Edit2|disabled|
Text|Anzahl der Zeichen|QApplication.Form1.Panel1.StaticText1||
Edit|Blocklänge|QApplication.Form1.Panel1.Edit3|disabled|
Text|Blocklänge|QApplication.Form1.Panel1.StaticText2||
Group|Textquelle|QApplication.Form1.Panel1.RadioGroup2||
RadioButton|den Textchreibe ich selbst ein|QApplication.Form1.Panel1.RadioGroup2.QRadioButton||
RadioButton|den Text will ich aus einer anderen Anwendung bereinigt einkopieren|QApplication.Form1.Panel1.RadioGroup2.QRadioButton||
Spinner|Zeilenzahl einstellen|QApplication.Form1.Panel1.UpDown1||
Button|Erhöhen|QApplication.Form1.Panel1.UpDown1.QToolButton||
Button|Verringern|QApplication.Form1.Panel1.UpDown1.QToolButton||
Edit|Zeilenzahl|QApplication.Form1.Panel1.Edit4|disabled|
Text|zeiliger Gartenzaunchiffre|QApplication.Form1.Panel1.StaticText3||
EOF
)
ask reset
expect_tree "after a reset" "$reset"

ask button >/dev/null
timeout 10 tail --pid=$pid -f /dev/null || fail "the program did not end"
trap 'rm -f "$log"' EXIT
wait $pid
