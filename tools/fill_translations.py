#!/usr/bin/env python3
# tools/fill_translations.py TS TSV: gives every message of TS whose source the
# TSV lists the TSV's English, and names the sources still without a
# translation. A TSV line is source<TAB>English, or source<TAB>English<TAB>context
# for a text one context words differently (that line wins there); \n stands
# for a line break.
import html
import re
import sys

ts, table = sys.argv[1], sys.argv[2]
english = {}
for line in open(table, encoding='utf-8'):
    line = line.rstrip('\n')
    if not line or line.startswith('#'):
        continue
    source, text, *context = line.split('\t')
    english[(context[0] if context else None, source.replace('\\n', '\n'))] = text.replace('\\n', '\n')
content = open(ts, encoding='utf-8').read()
missing = []


def fill_context(block):
    name = html.unescape(re.search(r'<name>([^<]*)</name>', block.group(0)).group(1))

    def fill(match):
        source = html.unescape(match.group(1))
        text = english.get((name, source), english.get((None, source)))
        if text is not None:
            return '<source>%s</source>\n        <translation>%s</translation>' % (
                match.group(1), html.escape(text, quote=False))
        if 'unfinished' in match.group(2):
            missing.append(source)
        return match.group(0)

    # A source holds no '<' (the .ts escapes it), so a match never runs on into the next message.
    return re.sub(r'<source>([^<]*)</source>\s*<translation([^>]*)>[^<]*</translation>', fill, block.group(0))


content = re.sub(r'<context>.*?</context>', fill_context, content, flags=re.S)
open(ts, 'w', encoding='utf-8').write(content)
print('untranslated:', len(missing))
for source in missing:
    print('  ', repr(source))
