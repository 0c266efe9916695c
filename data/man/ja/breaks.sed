# groff knows no Japanese line breaking: a Japanese text has no spaces to break at, and its
# lines would run past the page. This lets a line break after any character that is not
# ASCII, but not before a closing mark nor after an opening one. Comments are left alone.
/^\.\\"/b
s/\([^	 -~]\)/\1\\:/g
s/\\:\([、。」）：～]\)/\1/g
s/\([「（]\)\\:/\1/g
