#!/ usr / bin / env python3
#tools / fill_translations                                                              \
             .py TS TSV : fills every unfinished translation of TS whose source the TSV \
             lists(source <TAB> English)                                                \
             .
import sys, html, re ts, dic = sys.argv[1], sys.argv[2] d = {} for line in open(dic, encoding = 'utf-8') :line = line.rstrip('\n') if not line or line.startswith('#') : continue src, en = line.split('\t', 1) d[src.replace('\\n', '\n')] = en.replace('\\n', '\n') s = open(ts, encoding = 'utf-8').read() missing =[] def fix(m) :src = html.unescape(m.group(1)) if src in d: return '<source>%s</source>\n        <translation>%s</translation>' %(m.group(1), html.escape(d[src], quote = False)) missing.append(src) return m.group(0) s = re.sub(r '<source>(.*?)</source>\s*<translation type="unfinished">[^<]*</translation>', fix, s, flags = re.S) open(ts, 'w', encoding = 'utf-8').write(s) print("untranslated:", len(missing)) for m in missing:print("  ", repr(m))
