#!/usr/bin/python3
"""Prints what ezdxf finds in each DXF file, a line for each item, and fails when its auditor objects."""
import sys

import ezdxf


def positions(*vectors):
    return " ".join("(%.9g %.9g %.9g)" % tuple(vector) for vector in vectors)


def describe(entity):
    kind, dxf = entity.dxftype(), entity.dxf
    if kind == "POINT":
        yield positions(dxf.location)
    elif kind == "TEXT":
        yield f"{positions(dxf.insert)} {dxf.text} height {dxf.height:.9g}"
    elif kind == "LINE":
        yield positions(dxf.start, dxf.end)
    elif kind == "3DFACE":
        hidden = sum(entity.is_invisible_edge(edge) for edge in range(4))
        yield f"{positions(dxf.vtx0, dxf.vtx1, dxf.vtx2, dxf.vtx3)} hidden {hidden}"
    elif kind == "POLYLINE" and entity.is_poly_face_mesh:
        vertices, faces = entity.indexed_faces()
        yield f"mesh of {len(vertices)} vertices"
        for face in faces:
            hidden = sum(not face.is_edge_visible(edge) for edge in range(len(face)))
            yield f"{positions(*face.points())} hidden {hidden}"
    else:
        yield "unexpected"


for name in sys.argv[1:]:
    document = ezdxf.readfile(name)
    auditor = document.audit()
    for finding in auditor.errors + auditor.fixes:
        sys.exit(f"{name}: {finding.message}")
    for entity in document.modelspace():
        for line in describe(entity):
            print(entity.dxftype(), entity.dxf.layer, line)
    print("end")
