/*
 * Pulls frames from FFmpeg one at a time: packets are read from the container and fed to the
 * codec, and each decoded frame is converted to RGBA. Open builds a complete State before
 * installing it; without one the other methods return 0 or false. NextFrame and Rewind share the
 * codec's position and the draining flag, which marks that no more packets will be read.
 */
#include "platform/video/VideoDecoder.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/imgutils.h>
#include <libswscale/swscale.h>
}

namespace platform {

struct VideoDecoder::State {
    AVFormatContext* format = nullptr;
    AVCodecContext* codec = nullptr;
    SwsContext* scaler = nullptr;
    AVFrame* frame = nullptr;
    AVPacket* packet = nullptr;
    int stream = -1;
    bool draining = false;

    // Also cleans up after an Open that stopped halfway: each of these calls accepts a null
    // pointer, so members not yet created do no harm.
    ~State() {
        sws_freeContext(scaler);
        av_frame_free(&frame);
        av_packet_free(&packet);
        avcodec_free_context(&codec);
        avformat_close_input(&format);
    }
};

namespace {
std::string AvError(int code) {
    char text[AV_ERROR_MAX_STRING_SIZE] = {};
    av_strerror(code, text, sizeof text);
    return text;
}
}  // namespace

// Defined here because unique_ptr needs the complete State to destroy it.
VideoDecoder::VideoDecoder() = default;
VideoDecoder::~VideoDecoder() = default;

bool VideoDecoder::IsOpen() const { return state_ && state_->codec; }
int VideoDecoder::width() const { return IsOpen() ? state_->codec->width : 0; }
int VideoDecoder::height() const { return IsOpen() ? state_->codec->height : 0; }

double VideoDecoder::FrameRate() const {
    if (!IsOpen()) return 0;
    AVRational r = state_->format->streams[state_->stream]->avg_frame_rate;
    return r.den ? av_q2d(r) : 0;
}

double VideoDecoder::Duration() const {
    if (!IsOpen() || state_->format->duration <= 0) return 0;
    // FFmpeg counts this duration in microseconds, so 2500000 becomes 2.5 seconds.
    return static_cast<double>(state_->format->duration) / AV_TIME_BASE;
}

bool VideoDecoder::Open(const std::filesystem::path& file, std::string& error) {
    // Kept local until everything succeeds: a failed Open frees it and leaves a previously opened
    // file in place.
    auto s = std::make_unique<State>();
    int rc = avformat_open_input(&s->format, file.c_str(), nullptr, nullptr);
    if (rc < 0) {
        error = file.string() + ": " + AvError(rc);
        return false;
    }
    if ((rc = avformat_find_stream_info(s->format, nullptr)) < 0) {
        error = file.string() + ": " + AvError(rc);
        return false;
    }
    const AVCodec* decoder = nullptr;
    s->stream = av_find_best_stream(s->format, AVMEDIA_TYPE_VIDEO, -1, -1, &decoder, 0);
    if (s->stream < 0 || !decoder) {
        error = file.string() + ": no video stream";
        return false;
    }
    s->codec = avcodec_alloc_context3(decoder);
    avcodec_parameters_to_context(s->codec, s->format->streams[s->stream]->codecpar);
    if ((rc = avcodec_open2(s->codec, decoder, nullptr)) < 0) {
        error = file.string() + ": " + AvError(rc);
        return false;
    }
    if (s->codec->width <= 0 || s->codec->height <= 0) {
        error = file.string() + ": the video has no size";
        return false;
    }
    s->frame = av_frame_alloc();
    s->packet = av_packet_alloc();
    state_ = std::move(s);
    return true;
}

bool VideoDecoder::NextFrame(Image& out, double& seconds) {
    if (!IsOpen()) return false;
    State& s = *state_;
    for (;;) {
        int rc = avcodec_receive_frame(s.codec, s.frame);
        if (rc == 0) {
            const int w = s.frame->width, h = s.frame->height;
            // Source and target sizes match, so only the pixel format changes. The cached context
            // is reused until the size or format differs.
            s.scaler = sws_getCachedContext(s.scaler, w, h, static_cast<AVPixelFormat>(s.frame->format), w, h,
                                            AV_PIX_FMT_RGBA, SWS_BILINEAR, nullptr, nullptr, nullptr);
            if (!s.scaler) return false;
            if (out.width != w || out.height != h) out = Image(w, h);
            uint8_t* planes[1] = {out.rgba.data()};
            int strides[1] = {4 * w};
            sws_scale(s.scaler, s.frame->data, s.frame->linesize, 0, h, planes, strides);
            ++out.version;
            AVRational base = s.format->streams[s.stream]->time_base;
            int64_t pts = s.frame->best_effort_timestamp;
            // Timestamps count in the stream's time base: 3003 at 1/90000 is about 0.033 seconds.
            seconds = pts == AV_NOPTS_VALUE ? 0 : pts * av_q2d(base);
            av_frame_unref(s.frame);
            return true;
        }
        if (rc == AVERROR_EOF) return false;
        if (rc != AVERROR(EAGAIN)) return false;
        if (s.draining) return false;
        // The decoder wants more: the next packet of the video stream, or the end.
        for (;;) {
            rc = av_read_frame(s.format, s.packet);
            if (rc < 0) {
                // Any read failure counts as the end. The null packet makes the codec release the
                // frames it still holds, which the outer loop hands out one per call until
                // AVERROR_EOF.
                s.draining = true;
                avcodec_send_packet(s.codec, nullptr);
                break;
            }
            if (s.packet->stream_index == s.stream) {
                avcodec_send_packet(s.codec, s.packet);
                av_packet_unref(s.packet);
                break;
            }
            // Packets of other streams, such as sound, are dropped, and their data must be
            // released before the next read.
            av_packet_unref(s.packet);
        }
    }
}

bool VideoDecoder::Rewind() {
    if (!IsOpen()) return false;
    State& s = *state_;
    if (av_seek_frame(s.format, s.stream, 0, AVSEEK_FLAG_BACKWARD) < 0) return false;
    // Drops what was buffered from the old position and ends the drained state; without it the
    // codec would go on reporting the end of the stream.
    avcodec_flush_buffers(s.codec);
    s.draining = false;
    return true;
}

}  // namespace platform
