// Prints what the Coin library would draw of each VRML file, a line for each primitive, and fails when it objects.

#include <Inventor/SoDB.h>
#include <Inventor/SoInput.h>
#include <Inventor/SoPrimitiveVertex.h>
#include <Inventor/actions/SoCallbackAction.h>
#include <Inventor/errors/SoReadError.h>
#include <Inventor/nodes/SoSeparator.h>
#include <Inventor/nodes/SoShape.h>
#include <Inventor/nodes/SoTexture2.h>

#include <fmt/format.h>

#include <cstdlib>
#include <string>
#include <string_view>

namespace {

using Vertex = const SoPrimitiveVertex*;

/// The file name of the texture that the next triangle has.
std::string texture;

// Six significant digits are about what a float holds, so 0.1f prints as 0.1 and not as
// 0.100000001.
std::string Position(Vertex vertex)
{
    const SbVec3f& at = vertex->getPoint();
    return fmt::format("({:.6g} {:.6g} {:.6g})", at[0], at[1], at[2]);
}

// An error that is not passed over ends the process in the middle of the read, so the files after
// it are not opened.
void OnReadError(const SoError* error, void*)
{
    // This build of Coin decodes no pictures; the tests open those themselves.
    const std::string_view message = error->getDebugString().getString();
    if (message.find("texture file") != std::string_view::npos)
        return;
    fmt::print(stderr, "{}\n", message);
    std::exit(EXIT_FAILURE);
}

SoCallbackAction::Response OnTexture(void*, SoCallbackAction*, const SoNode* node)
{
    // The cast holds because main registers this callback for the type SoTexture2. The node comes
    // before its triangles in the traversal, so the name is there when they arrive.
    texture = static_cast<const SoTexture2*>(node)->filename.getValue().getString();
    return SoCallbackAction::CONTINUE;
}

void OnTriangle(void*, SoCallbackAction* action, Vertex a, Vertex b, Vertex c)
{
    fmt::print("face {} {} {}", Position(a), Position(b), Position(c));
    if (texture.empty()) {
        SbColor ambient, diffuse, specular, emissive;
        float shininess = 0;
        float transparency = 0;
        action->getMaterial(ambient, diffuse, specular, emissive, shininess, transparency);
        fmt::print(" emits {:.6f} {:.6f} {:.6f}\n", emissive[0], emissive[1], emissive[2]);
        return;
    }
    fmt::print(" maps");
    for (Vertex vertex : {a, b, c})
        fmt::print(" {} {}", vertex->getTextureCoords()[0], vertex->getTextureCoords()[1]);
    fmt::print(" of {}\n", texture);
    // One name serves one triangle. Without a new texture node the next triangle prints its
    // emissive colour instead.
    texture.clear();
}

void OnLine(void*, SoCallbackAction*, Vertex from, Vertex to)
{
    fmt::print("line {} {}\n", Position(from), Position(to));
}

void OnPoint(void*, SoCallbackAction*, Vertex point)
{
    fmt::print("point {}\n", Position(point));
}

} // namespace

int main(int argc, char** argv)
{
    SoDB::init();
    // Coin has to be initialised before its classes are used, and the handler has to stand before
    // the first file is read.
    SoReadError::setHandlerCallback(OnReadError, nullptr);
    SoCallbackAction action;
    action.addPreCallback(SoTexture2::getClassTypeId(), OnTexture, nullptr);
    action.addTriangleCallback(SoShape::getClassTypeId(), OnTriangle, nullptr);
    action.addLineSegmentCallback(SoShape::getClassTypeId(), OnLine, nullptr);
    action.addPointCallback(SoShape::getClassTypeId(), OnPoint, nullptr);

    for (int i = 1; i < argc; ++i) {
        SoInput input;
        // A file that does not open, or that has no VRML 1 header, skips readAll and ends like a
        // failed read, with null.
        SoSeparator* scene = input.openFile(argv[i]) && input.isFileVRML1() ? SoDB::readAll(&input) : nullptr;
        if (!scene)
            return EXIT_FAILURE;
        // A new node has no references. The action takes and drops one of its own, which without
        // this one would delete the scene inside apply.
        scene->ref();
        action.apply(scene);
        scene->unref();
        fmt::print("end\n");
    }
}
