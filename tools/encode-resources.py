#!/usr/bin/env python3
"""Encodes the text sources of tables and texts into the protobuf files that the client loads.

  encode-resources.py table PROTOC SCHEMA_DIR TABLE SOURCE OUTPUT
      SOURCE is the table's list record in protobuf text format (`m_datas { ... }`, one row a line).
  encode-resources.py texts PROTOC SCHEMA_DIR SOURCE OUTPUT
      SOURCE holds one `name.group = text` a line; blank lines and lines that begin with # are skipped. In the text,
      \\n stands for a line break and \\\\ for a backslash.

A source that does not parse fails with its file and line, and leaves no output behind.
"""
import os
import subprocess
import sys


def fail(message):
    print(message, file=sys.stderr)
    sys.exit(1)


def quote(data):
    """A protobuf text-format string literal of the bytes."""
    out = []
    for byte in data:
        if byte in (0x22, 0x5C):
            out.append("\\" + chr(byte))
        elif 0x20 <= byte < 0x7F:
            out.append(chr(byte))
        else:
            out.append("\\%03o" % byte)
    return '"' + "".join(out) + '"'


def unescape(text, where):
    out = []
    i = 0
    while i < len(text):
        if text[i] == "\\":
            if i + 1 < len(text) and text[i + 1] in "nj\\":
                # \j is a word joiner: the two characters round it stay on one line.
                out.append({"n": "\n", "j": "\u2060", "\\": "\\"}[text[i + 1]])
                i += 2
                continue
            fail(f"{where}: unknown escape in the text")
        out.append(text[i])
        i += 1
    return "".join(out)


def texts_to_records(source):
    records = []
    seen = set()
    with open(source, encoding="utf-8") as lines:
        for number, line in enumerate(lines, 1):
            line = line.rstrip("\n")
            where = f"{source}:{number}"
            if not line.strip() or line.lstrip().startswith("#"):
                continue
            key, sep, text = line.partition(" = ")
            key = key.strip()
            if not sep or "." not in key or " " in key:
                fail(f"{where}: not a `name.group = text` line")
            if key in seen:
                fail(f"{where}: the key {key} stands twice")
            seen.add(key)
            name, _, group = key.partition(".")
            value = unescape(text, where)
            records.append(
                "m_datas { m_ind: %d m_key: %s m_context: %s m_value: %s }"
                % (len(records) + 1, quote(name.encode()), quote(group.encode()), quote(value.encode()))
            )
    return "\n".join(records) + "\n"


def encode(protoc, schema_dir, schema, message, text, output, source):
    result = subprocess.run(
        [protoc, "-I", schema_dir, "--encode=TableProto." + message, os.path.join(schema_dir, schema)],
        input=text.encode(),
        capture_output=True,
    )
    if result.returncode != 0:
        fail(f"{source}: does not parse as {message}:\n" + result.stderr.decode(errors="replace"))
    os.makedirs(os.path.dirname(output), exist_ok=True)
    temporary = output + ".part"
    with open(temporary, "wb") as out:
        out.write(result.stdout)
    os.replace(temporary, output)


def main(argv):
    if len(argv) == 7 and argv[1] == "table":
        _, _, protoc, schema_dir, table, source, output = argv
        with open(source, encoding="utf-8") as text:
            encode(protoc, schema_dir, table + ".proto", table + "vector", text.read(), output, source)
    elif len(argv) == 6 and argv[1] == "texts":
        _, _, protoc, schema_dir, source, output = argv
        encode(protoc, schema_dir, "localization.proto", "localizationvector", texts_to_records(source), output,
               source)
    else:
        fail(__doc__)


if __name__ == "__main__":
    main(sys.argv)
