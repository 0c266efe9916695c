# groff knows no Japanese line breaking: a Japanese text has no spaces to break at, and its
# lines would run past the page. Read as one whole text, the page is given:
#  - no space where one text line ending in Japanese runs on into another that starts so
#    (troff would put one there), and
#  - a break point after every character that is not ASCII, but none before a closing mark
#    nor after an opening one.
:whole
N
$!bwhole
:join
s/\(\n[^.\n][^\n]*[^	 -~\n]\)\n\([^	 -~.\n]\)/\1\\c\n\2/
tjoin
s/\([^	 -~\n]\)/\1\\:/g
s/\\:\([、。」）：～]\)/\1/g
s/\([「（]\)\\:/\1/g
# None in the headings nor in the NAME section's line, which the manual's indexers
# (lexgrog, for apropos and whatis) read as they stand.
:heading
s/\(\(^\|\n\)\.[ST]H [^\n]*\)\\:/\1/
theading
:name
s/\(\n\.SH 名前\n[^\n]*\)\\:/\1/
tname
