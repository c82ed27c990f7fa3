/*
 * Draws a scene handed over as vertex lists, in two passes of one shader program: shaded
 * triangles, then plain lines. Initialize has to succeed first, with a context current, since it
 * resolves the GL functions and builds the program. SetScene just stores a copy and raises
 * m_bPending; the next Render that gets past its checks moves that copy into the two buffers and
 * keeps the vertex counts for drawing. Release drops the GPU objects and clears m_bInitialized, so
 * drawing again takes a new Initialize.
 */
#include "previewrenderer.h"

#include <QOpenGLContext>

#include <cmath>
#include <cstddef>

using namespace vantrel::preview;

namespace {

// The shaders' bodies, in the words of every GLSL dialect through the header's macros.
const char* const kVertexBody = R"(
ATTRIBUTE vec3 aPosition;
ATTRIBUTE vec3 aNormal;
ATTRIBUTE vec3 aColor;
uniform mat4 uViewProjection;
uniform float uLit;
VARYING_OUT vec3 vColor;
void main()
{
    // A light from above and behind the usual eye, both faces lit alike: sides of a track
    // are seen from either hand.
    vec3 light = normalize(vec3(0.35, 1.0, 0.55));
    float diffuse = abs(dot(normalize(aNormal), light));
    float shade = mix(1.0, 0.45 + 0.55 * diffuse, uLit);
    vColor = aColor * shade;
    gl_Position = uViewProjection * vec4(aPosition, 1.0);
}
)";

const char* const kFragmentBody = R"(
VARYING_IN vec3 vColor;
void main()
{
    FRAG_COLOR = vec4(vColor, 1.0);
}
)";

// Needs a current context, which Initialize checks before calling. GLSL wants #version ahead of
// the rest of the source, so this text goes in front of a body.
QByteArray Header(bool bVertex)
{
    const QOpenGLContext* pContext = QOpenGLContext::currentContext();
    const QSurfaceFormat format = pContext->format();
    QByteArray header;
    // Version pairs compare the major number first: desktop 3.2 falls back to GLSL 120, while 4.1
    // counts as modern.
    const bool bModern = pContext->isOpenGLES() ? format.majorVersion() >= 3
                                                : format.version() >= qMakePair(3, 3);
    if (pContext->isOpenGLES())
        header = bModern ? "#version 300 es\nprecision mediump float;\n" : "#version 100\nprecision mediump float;\n";
    else
        header = bModern ? "#version 330 core\n" : "#version 120\n";
    if (bModern) {
        // Modern GLSL has in and out for attribute and varying, and no gl_FragColor in the core
        // profile, so the fragment header declares its own output.
        header += bVertex ? "#define ATTRIBUTE in\n#define VARYING_OUT out\n"
                          : "#define VARYING_IN in\nout vec4 fragColor;\n#define FRAG_COLOR fragColor\n";
    } else {
        header += bVertex ? "#define ATTRIBUTE attribute\n#define VARYING_OUT varying\n"
                          : "#define VARYING_IN varying\n#define FRAG_COLOR gl_FragColor\n";
    }
    return header;
}

QMatrix4x4 ToQMatrix(const Matrix4& m)
{
    // Column-major in, QMatrix4x4's float constructor takes rows.
    return QMatrix4x4(m.data()).transposed();
}

void Upload(QOpenGLBuffer& buffer, const std::vector<SceneVertex>& vertices)
{
    if (!buffer.isCreated())
        buffer.create();
    buffer.bind();
    // Replaces the whole content, whatever its former size. The byte count must fit an int.
    buffer.allocate(vertices.data(), static_cast<int>(vertices.size() * sizeof(SceneVertex)));
    buffer.release();
}

} // namespace

CPreviewRenderer::CPreviewRenderer() = default;
CPreviewRenderer::~CPreviewRenderer() = default;

bool CPreviewRenderer::Initialize()
{
    if (QOpenGLContext::currentContext() == nullptr) {
        m_strError = QStringLiteral("no OpenGL context");
        return false;
    }
    initializeOpenGLFunctions();
    m_pProgram = std::make_unique<QOpenGLShaderProgram>();
    if (!m_pProgram->addShaderFromSourceCode(QOpenGLShader::Vertex, Header(true) + kVertexBody) ||
        !m_pProgram->addShaderFromSourceCode(QOpenGLShader::Fragment, Header(false) + kFragmentBody)) {
        m_strError = m_pProgram->log().trimmed();
        return false;
    }
    // Locations take effect at link time, so they are bound before it; the draw lambda in Render
    // relies on the same 0, 1 and 2.
    m_pProgram->bindAttributeLocation("aPosition", 0);
    m_pProgram->bindAttributeLocation("aNormal", 1);
    m_pProgram->bindAttributeLocation("aColor", 2);
    if (!m_pProgram->link()) {
        m_strError = m_pProgram->log().trimmed();
        return false;
    }
    // A core profile draws nothing without a vertex array object; older contexts may lack one.
    m_vao.create();
    m_bInitialized = true;
    return true;
}

void CPreviewRenderer::SetScene(const TrackScene& scene)
{
    m_pending = scene;
    m_bPending = true;
}

void CPreviewRenderer::Render(const CameraPose& pose, int nWidth, int nHeight)
{
    glViewport(0, 0, nWidth, nHeight);
    glClearColor(colors::kBackground[0], colors::kBackground[1], colors::kBackground[2], 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    if (!m_bInitialized || nWidth <= 0 || nHeight <= 0)
        return;
    // The upload waits until here because the buffers need the context current, which SetScene
    // does not ask for.
    if (m_bPending) {
        Upload(m_triangleBuffer, m_pending.triangles);
        Upload(m_lineBuffer, m_pending.lines);
        // The counts are taken before m_pending is emptied, as later frames draw from the buffers
        // alone.
        m_nTriangleVertices = static_cast<int>(m_pending.triangles.size());
        m_nLineVertices = static_cast<int>(m_pending.lines.size());
        m_pending = {};
        m_bPending = false;
    }
    if (!m_triangleBuffer.isCreated())
        return;

    // Near and far from the distance looked at, so that depth keeps its precision close up
    // and the whole volume stays in view from far away.
    const double distance = Length(pose.target - pose.eye);
    // At distance 800 this gives near 8 and far 2800; at distance 20 the floor of 0.5 replaces
    // 0.2.
    const double zNear = std::max(0.5, distance * 0.01);
    const double zFar = distance + 2000;
    const QMatrix4x4 viewProjection =
        ToQMatrix(ProjectionMatrix(CPreviewCamera::kFovY, double(nWidth) / nHeight, zNear, zFar)) *
        ToQMatrix(ViewMatrix(pose));

    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    m_pProgram->bind();
    m_pProgram->setUniformValue("uViewProjection", viewProjection);
    if (m_vao.isCreated())
        m_vao.bind();

    // An attribute pointer refers to the buffer bound when it is set, so both passes set all three
    // again after binding their own.
    auto draw = [this](QOpenGLBuffer& buffer, GLenum mode, int nCount) {
        buffer.bind();
        const auto stride = static_cast<GLsizei>(sizeof(SceneVertex));
        glEnableVertexAttribArray(0);
        glEnableVertexAttribArray(1);
        glEnableVertexAttribArray(2);
        glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(SceneVertex, position)));
        glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(SceneVertex, normal)));
        glVertexAttribPointer(2, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(SceneVertex, color)));
        glDrawArrays(mode, 0, nCount);
        buffer.release();
    };
    // The surfaces step back a little so that the edges and grid on them win the depth test.
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(1.0f, 1.0f);
    // With uLit at 1 the shade runs from 0.45, normal square to the light, up to 1.0, normal along
    // it; at 0 the lines keep their plain colours.
    m_pProgram->setUniformValue("uLit", 1.0f);
    draw(m_triangleBuffer, GL_TRIANGLES, m_nTriangleVertices);
    glDisable(GL_POLYGON_OFFSET_FILL);
    m_pProgram->setUniformValue("uLit", 0.0f);
    draw(m_lineBuffer, GL_LINES, m_nLineVertices);

    if (m_vao.isCreated())
        m_vao.release();
    m_pProgram->release();
    glDisable(GL_DEPTH_TEST);
}

void CPreviewRenderer::Release()
{
    // An uploaded scene goes with its buffers, since Render has dropped the copy in memory; to
    // show it again, SetScene must be called anew.
    m_triangleBuffer.destroy();
    m_lineBuffer.destroy();
    m_vao.destroy();
    m_pProgram.reset();
    m_bInitialized = false;
}
