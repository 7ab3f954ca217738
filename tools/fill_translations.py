#!/usr/bin/env python3
# tools/fill_translations.py TS TSV: fills every unfinished translation of TS
# whose source the TSV lists (source<TAB>English; \n stands for a line break),
# and names the sources still without a translation.
import html
import re
import sys

ts, table = sys.argv[1], sys.argv[2]
english = {}
for line in open(table, encoding='utf-8'):
    line = line.rstrip('\n')
    if not line or line.startswith('#'):
        continue
    source, text = line.split('\t', 1)
    english[source.replace('\\n', '\n')] = text.replace('\\n', '\n')
content = open(ts, encoding='utf-8').read()
missing = []


def fill(match):
    source = html.unescape(match.group(1))
    if source in english:
        return '<source>%s</source>\n        <translation>%s</translation>' % (
            match.group(1), html.escape(english[source], quote=False))
    missing.append(source)
    return match.group(0)


# A source holds no '<' (the .ts escapes it), so a match never runs on into the next message.
content = re.sub(r'<source>([^<]*)</source>\s*<translation type="unfinished">[^<]*</translation>', fill, content)
open(ts, 'w', encoding='utf-8').write(content)
print('untranslated:', len(missing))
for source in missing:
    print('  ', repr(source))
