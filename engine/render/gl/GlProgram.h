#pragma once
// A linked GL shader program with its uniform locations looked up by name (and cached).
#include <epoxy/gl.h>

#include <string>
#include <unordered_map>

#include "engine/core/Math.h"

class GlProgram {
public:
    // Compiles and links; on failure logs the driver's message and stays invalid.
    GlProgram(const char* vertexSource, const char* fragmentSource, const char* name);
    ~GlProgram();
    GlProgram(const GlProgram&) = delete;
    GlProgram& operator=(const GlProgram&) = delete;

    bool valid() const { return _id != 0; }
    void Use() const { glUseProgram(_id); }
    void Set(const char* name, const Mat4& m);
    void Set(const char* name, const Vec4& v);
    void Set(const char* name, const Vec3& v);
    void Set(const char* name, const Vec2& v);
    void Set(const char* name, float v);
    void Set(const char* name, int v);

private:
    GLint Location(const char* name);
    GLuint _id = 0;
    std::unordered_map<std::string, GLint> _locations;
};
