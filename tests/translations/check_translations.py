#!/usr/bin/env python3
"""Fails when a text of the code has no finished English translation in translations/vesk_en.ts,
or when a translation lost one of its %1 markers.

Runs lupdate over the sources into a copy of the catalogue, so texts added to the code but not
yet to the catalogue count as untranslated.
usage: check_translations.py LUPDATE SOURCE_DIR DIR..."""
import os
import re
import shutil
import subprocess
import sys
import tempfile
import xml.etree.ElementTree as ET

MARKER = re.compile(r'%(\d+|L\d+|n)')


def main():
    lupdate, root, dirs = sys.argv[1], sys.argv[2], sys.argv[3:]
    catalogue = os.path.join(root, 'translations', 'vesk_en.ts')
    with tempfile.TemporaryDirectory() as tmp:
        copy = os.path.join(tmp, 'vesk_en.ts')
        shutil.copy(catalogue, copy)
        run = subprocess.run([lupdate, '-silent', '-locations', 'none', '-no-obsolete', *dirs,
                              '-ts', copy], check=True, cwd=root, capture_output=True, text=True)
        tree = ET.parse(copy)
    problems = []
    # Texts lupdate cannot file under a context are never translated at run time.
    for line in (run.stdout + run.stderr).splitlines():
        if 'cannot be called without context' in line or 'lacks Q_OBJECT macro' in line:
            problems.append(f'not extractable  {line.strip()}  (give the texts a context: '
                            'struct Tr {{ Q_DECLARE_TR_FUNCTIONS(Name) }}; and call Tr::tr)')
    count = 0
    for context in tree.getroot().iter('context'):
        name = context.findtext('name')
        for message in context.iter('message'):
            count += 1
            source = message.findtext('source') or ''
            translation = message.find('translation')
            kind = translation.get('type') if translation is not None else 'unfinished'
            forms = [n.text or '' for n in translation.iter('numerusform')] \
                if message.get('numerus') == 'yes' else [translation.text or '']
            where = f'{name}: "{source}"'
            if kind in ('unfinished', 'vanished', 'obsolete') or not all(f.strip() for f in forms):
                problems.append(f'untranslated  {where}')
                continue
            want = sorted(MARKER.findall(source))
            for form in forms:
                got = sorted(MARKER.findall(form))
                if message.get('numerus') == 'yes':
                    got = [m for m in got if m != 'n']
                    want_n = [m for m in want if m != 'n']
                else:
                    want_n = want
                if got != want_n:
                    problems.append(f'markers {want} -> {got}  {where} -> "{form}"')
    if count == 0:
        problems.append('no texts found: lupdate read nothing')
    for p in problems:
        print(p)
    if problems:
        print(f'\n{len(problems)} problem(s). Run: cmake --build build --target update_translations,\n'
              'then give every entry marked type="unfinished" in translations/vesk_en.ts its English\n'
              'text (keeping %1, %2, ... markers) and remove the type attribute.')
        return 1
    print(f'{count} texts, all translated')
    return 0


if __name__ == '__main__':
    sys.exit(main())
