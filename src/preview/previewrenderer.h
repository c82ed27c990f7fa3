#pragma once
// Draws a TrackScene with OpenGL in the current context: lit triangles, then the lines over
// them. Shaders are written once and given the header of the context they run on (OpenGL
// 3.3 core, ES 2/3 or an older desktop profile).

#include <QOpenGLBuffer>
#include <QOpenGLFunctions>
#include <QOpenGLShaderProgram>
#include <QOpenGLVertexArrayObject>
#include <QString>

#include <memory>

#include "camera.h"
#include "trackscene.h"

class CPreviewRenderer : protected QOpenGLFunctions {
public:
    CPreviewRenderer();
    ~CPreviewRenderer();
    CPreviewRenderer(const CPreviewRenderer&) = delete;
    CPreviewRenderer& operator=(const CPreviewRenderer&) = delete;

    // Once, with the context current. False, with the reason in GetError, when the shaders
    // do not build.
    bool Initialize();
    bool IsInitialized() const { return m_bInitialized; }
    const QString& GetError() const { return m_strError; }

    // The scene goes to the GPU at the next Render.
    void SetScene(const vantrel::preview::TrackScene& scene);
    // Into the framebuffer bound now, nWidth x nHeight device pixels.
    void Render(const vantrel::preview::CameraPose& pose, int nWidth, int nHeight);
    // Frees the GPU objects; the context must be current.
    void Release();

private:
    bool m_bInitialized = false;
    QString m_strError;
    std::unique_ptr<QOpenGLShaderProgram> m_pProgram;
    QOpenGLVertexArrayObject m_vao;
    QOpenGLBuffer m_triangleBuffer{QOpenGLBuffer::VertexBuffer};
    QOpenGLBuffer m_lineBuffer{QOpenGLBuffer::VertexBuffer};
    int m_nTriangleVertices = 0;
    int m_nLineVertices = 0;
    vantrel::preview::TrackScene m_pending;
    bool m_bPending = false;
};
