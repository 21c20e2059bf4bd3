// Video decoding with FFmpeg: pictures to ARGB, sound to interleaved 16-bit samples.
#include "platform/sys/video.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/imgutils.h>
#include <libswresample/swresample.h>
#include <libswscale/swscale.h>
}

#include <algorithm>
#include <cstring>

namespace {

// Limit on each side of a picture, tested before convertPicture sizes its buffer: at most 8192 ×
// 8192 × 4 bytes, 256 MiB.
constexpr int kLargestPicture = 8192;

// FFmpeg's free functions take the pointer's address and null it; here that is only the by-value
// parameter.
struct FormatCloser {
    void operator()(AVFormatContext* context) const { avformat_close_input(&context); }
};
struct CodecFreer {
    void operator()(AVCodecContext* context) const { avcodec_free_context(&context); }
};
struct FrameFreer {
    void operator()(AVFrame* frame) const { av_frame_free(&frame); }
};
struct PacketFreer {
    void operator()(AVPacket* packet) const { av_packet_free(&packet); }
};
struct ResamplerFreer {
    void operator()(SwrContext* context) const { swr_free(&context); }
};
struct ScalerFreer {
    void operator()(SwsContext* context) const { sws_freeContext(context); }
};
using FormatPtr = std::unique_ptr<AVFormatContext, FormatCloser>;
using CodecPtr = std::unique_ptr<AVCodecContext, CodecFreer>;
using FramePtr = std::unique_ptr<AVFrame, FrameFreer>;
using PacketPtr = std::unique_ptr<AVPacket, PacketFreer>;
using ResamplerPtr = std::unique_ptr<SwrContext, ResamplerFreer>;
using ScalerPtr = std::unique_ptr<SwsContext, ScalerFreer>;

// Only plain files: no network or other protocols, whatever the name says.
FormatPtr openLocalFile(const std::string& path)
{
    AVDictionary* options = nullptr;
    av_dict_set(&options, "protocol_whitelist", "file", 0);
    AVFormatContext* context = nullptr;
    const int opened = avformat_open_input(&context, path.c_str(), nullptr, &options);
    // avformat_open_input leaves the options it did not use in the dictionary, so it is freed
    // whether or not the open succeeded.
    av_dict_free(&options);
    if (opened < 0) return nullptr;
    FormatPtr format(context);
    if (avformat_find_stream_info(format.get(), nullptr) < 0) return nullptr;
    return format;
}

// On failure streamIndex is negative (FFmpeg's error code or -1), so it matches no packet in
// feedDecoders. `related` makes the search prefer streams of the same programme; -1 means no
// preference.
CodecPtr openDecoder(AVFormatContext* format, AVMediaType type, int related, int& streamIndex)
{
    const AVCodec* codec = nullptr;
    streamIndex = av_find_best_stream(format, type, -1, related, &codec, 0);
    if (streamIndex < 0 || !codec) return nullptr;
    CodecPtr context(avcodec_alloc_context3(codec));
    if (!context || avcodec_parameters_to_context(context.get(), format->streams[streamIndex]->codecpar) < 0 ||
        avcodec_open2(context.get(), codec, nullptr) < 0) {
        streamIndex = -1;
        return nullptr;
    }
    return context;
}

// Pull-driven: nextFrame asks the video decoder for a picture and reads packets only when it runs
// dry. Sound met on the way is decoded into m_sound, so takeAudio yields what the nextFrame calls
// so far have passed. Both decoders share m_packet and m_frame, hence the unref after each use.
class FfmpegDecoder : public VideoDecoder {
public:
    // The layout may own a channel map and has no smart pointer; it starts zeroed, so this also
    // holds when open() failed early.
    ~FfmpegDecoder() override { av_channel_layout_uninit(&m_inputLayout); }

    bool open(const std::string& path)
    {
        m_format = openLocalFile(path);
        if (!m_format) return false;
        m_video = openDecoder(m_format.get(), AVMEDIA_TYPE_VIDEO, -1, m_videoStream);
        if (!m_video) return false;
        // Opened after the video because the search is tied to the chosen video stream. Sound is
        // optional: without a decoder or resampler the video still plays, and audioRate() gives 0.
        m_audio = openDecoder(m_format.get(), AVMEDIA_TYPE_AUDIO, m_videoStream, m_audioStream);
        if (m_audio && !openResampler()) {
            m_audio.reset();
            m_audioStream = -1;
        }
        m_frame.reset(av_frame_alloc());
        m_packet.reset(av_packet_alloc());
        return m_frame && m_packet;
    }

    // Receiving comes before feeding because one packet may give no picture or several. EAGAIN
    // means the decoder needs input; other errors, including end of stream, finish the video. A
    // picture that cannot be converted is skipped.
    bool nextFrame(VideoFrame& out) override
    {
        for (;;) {
            const int received = avcodec_receive_frame(m_video.get(), m_frame.get());
            if (received == 0) {
                const bool converted = convertPicture(out);
                av_frame_unref(m_frame.get());
                if (converted) return true;
                continue;
            }
            if (received != AVERROR(EAGAIN) || !feedDecoders()) return false;
        }
    }

    int audioRate() const override { return m_audio ? m_audio->sample_rate : 0; }
    int audioChannels() const override { return m_audio ? m_outputChannels : 0; }

    void takeAudio(std::vector<int16_t>& samples) override
    {
        // The swap hands over the samples without copying, and the caller's old buffer is kept for
        // the next ones.
        samples.swap(m_sound);
        m_sound.clear();
    }

private:
    bool openResampler()
    {
        if (m_audio->sample_rate <= 0 || m_audio->ch_layout.nb_channels <= 0) return false;
        // Mono stays mono and stereo stereo; more channels are mixed down, so 6 become 2.
        m_outputChannels = std::min(m_audio->ch_layout.nb_channels, 2);
        AVChannelLayout output;
        av_channel_layout_default(&output, m_outputChannels);
        SwrContext* resampler = nullptr;
        const int made =
            swr_alloc_set_opts2(&resampler, &output, AV_SAMPLE_FMT_S16, m_audio->sample_rate, &m_audio->ch_layout,
                                m_audio->sample_fmt, m_audio->sample_rate, 0, nullptr);
        // Ownership is taken before the checks, so a failure below still frees the resampler.
        // Input and output rates are equal: only sample format and layout change.
        m_resampler.reset(resampler);
        m_inputFormat = m_audio->sample_fmt;
        return made == 0 && av_channel_layout_copy(&m_inputLayout, &m_audio->ch_layout) == 0 &&
               swr_init(m_resampler.get()) == 0;
    }

    // The resampler reads the planes its input format promises; a frame that changed its
    // format midway (a damaged file) would be read past its end.
    bool matchesResampler(const AVFrame& frame) const
    {
        // The comparison gives 0 for equal layouts, 1 for different ones and a negative error, so
        // an error counts as a mismatch.
        return frame.format == m_inputFormat && frame.sample_rate == m_audio->sample_rate &&
               av_channel_layout_compare(&frame.ch_layout, &m_inputLayout) == 0;
    }

    // Reads one packet into its decoder; at the end of the file drains the video decoder once.
    bool feedDecoders()
    {
        if (m_draining) return false;
        for (;;) {
            if (av_read_frame(m_format.get(), m_packet.get()) < 0) {
                m_draining = true;
                // The null packet makes the decoder give out the pictures it still holds back. A
                // read error is treated like the end of the file.
                return avcodec_send_packet(m_video.get(), nullptr) == 0;
            }
            const int stream = m_packet->stream_index;
            bool fedVideo = false;
            // A damaged packet is skipped; the decoder goes on with the next one.
            if (stream == m_videoStream) fedVideo = avcodec_send_packet(m_video.get(), m_packet.get()) == 0;
            if (stream == m_audioStream) decodeSound();
            av_packet_unref(m_packet.get());
            // Sound packets and rejected video packets keep the loop reading; it returns only once
            // the video decoder has new input.
            if (fedVideo) return true;
        }
    }

    // Borrows m_frame, which holds no picture here: nextFrame feeds the decoders only after its
    // receive call returned none.
    void decodeSound()
    {
        if (avcodec_send_packet(m_audio.get(), m_packet.get()) != 0) return;
        while (avcodec_receive_frame(m_audio.get(), m_frame.get()) == 0) {
            if (!matchesResampler(*m_frame)) {
                av_frame_unref(m_frame.get());
                continue;
            }
            // An upper bound, counted per channel. The vector grows to it and is then cut to what
            // was written: with stereo, room 1024 adds 2048 values, and 1000 converted samples
            // keep 2000. A failed conversion counts as 0 and adds nothing.
            const int room = swr_get_out_samples(m_resampler.get(), m_frame->nb_samples);
            if (room > 0) {
                const size_t start = m_sound.size();
                m_sound.resize(start + static_cast<size_t>(room) * static_cast<size_t>(m_outputChannels));
                auto* target = reinterpret_cast<uint8_t*>(m_sound.data() + start);
                const int got = swr_convert(m_resampler.get(), &target, room,
                                            const_cast<const uint8_t**>(m_frame->extended_data), m_frame->nb_samples);
                m_sound.resize(start + static_cast<size_t>(std::max(got, 0)) * static_cast<size_t>(m_outputChannels));
            }
            av_frame_unref(m_frame.get());
        }
    }

    bool convertPicture(VideoFrame& out)
    {
        const int width = m_frame->width;
        const int height = m_frame->height;
        if (width <= 0 || height <= 0 || width > kLargestPicture || height > kLargestPicture) return false;
        // sws_getCachedContext returns the old context when the parameters match, otherwise frees
        // it and makes another; release() gives it up first so that it is not freed twice.
        m_scaler.reset(sws_getCachedContext(m_scaler.release(), width, height,
                                            static_cast<AVPixelFormat>(m_frame->format), width, height,
                                            AV_PIX_FMT_RGB32, SWS_BILINEAR, nullptr, nullptr, nullptr));
        if (!m_scaler) return false;
        out.width = width;
        out.height = height;
        out.pixels.resize(static_cast<size_t>(width) * static_cast<size_t>(height));
        // RGB32 is one packed plane of native-endian 0xAARRGGBB words, so only the first pointer
        // and stride are used; a row 640 wide takes 2560 bytes.
        uint8_t* planes[4] = {reinterpret_cast<uint8_t*>(out.pixels.data()), nullptr, nullptr, nullptr};
        int strides[4] = {width * 4, 0, 0, 0};
        if (sws_scale(m_scaler.get(), m_frame->data, m_frame->linesize, 0, height, planes, strides) != height)
            return false;
        out.timeMs = frameTime();
        return true;
    }

    // Milliseconds from the first picture, never running backwards and never beyond the length
    // the file states, so that a damaged stamp cannot hold a picture on the screen for minutes.
    uint32_t frameTime()
    {
        const int64_t stamp = m_frame->best_effort_timestamp;
        if (stamp != AV_NOPTS_VALUE) {
            const AVRational base = m_format->streams[m_videoStream]->time_base;
            const int64_t ms = av_rescale_q(stamp, base, AVRational{1, 1000});
            // The first stamped picture becomes time 0, since a file's stamps need not start
            // there.
            if (m_firstStampMs == AV_NOPTS_VALUE) m_firstStampMs = ms;
            // The duration is in microseconds: 5,000,000 gives 5000 ms. Without one the limit is
            // UINT32_MAX, which keeps the cast below in range.
            const int64_t lengthMs =
                m_format->duration > 0
                    ? std::min<int64_t>(av_rescale(m_format->duration, 1000, AV_TIME_BASE), UINT32_MAX)
                    : UINT32_MAX;
            const int64_t fromStart = std::clamp<int64_t>(ms - m_firstStampMs, 0, lengthMs);
            // With first stamp 1000 ms, a stamp of 1033 gives 33; a following 989 is clamped to 0
            // and the maximum keeps 33. A picture without a stamp repeats the last time.
            m_lastTimeMs = std::max(m_lastTimeMs, static_cast<uint32_t>(fromStart));
        }
        return m_lastTimeMs;
    }

    FormatPtr m_format;
    CodecPtr m_video;
    CodecPtr m_audio;
    ResamplerPtr m_resampler;
    ScalerPtr m_scaler;
    FramePtr m_frame;
    PacketPtr m_packet;
    int m_videoStream = -1;
    int m_audioStream = -1;
    int m_outputChannels = 0;
    // Format and layout the resampler was set up with, kept apart from the codec context, whose
    // values can change while decoding.
    AVSampleFormat m_inputFormat = AV_SAMPLE_FMT_NONE;
    AVChannelLayout m_inputLayout{};
    bool m_draining = false;
    int64_t m_firstStampMs = AV_NOPTS_VALUE;
    uint32_t m_lastTimeMs = 0;
    // Samples waiting for takeAudio; they pile up until it is called.
    std::vector<int16_t> m_sound;
};

} // namespace

std::unique_ptr<VideoDecoder> VideoSystem::openVideo(const std::string& path)
{
    av_log_set_level(AV_LOG_FATAL); // damaged input takes our own error path, without noise
    auto decoder = std::make_unique<FfmpegDecoder>();
    // A failed open destroys the decoder, whose members release whatever had been opened.
    if (!decoder->open(path)) return nullptr;
    return decoder;
}
