#pragma once

// The request of the before/after compare window: the caller fills title, captions, the two images and the
// start centre; the window's view fills the output fields and the view region while it renders. All fields
// start zero (null pointers), so a caller sets only what it has.

struct SSRCompareData
{
    const char16_t* pTitle = nullptr;             // zero-terminated UTF-16; null: the window's default title
    const char16_t* pOriginalCaption = nullptr;   // zero-terminated UTF-16, or null for the default caption
    const char16_t* pProcessedCaption = nullptr;  // zero-terminated UTF-16, or null for the default caption
    unsigned short* pOriginal = nullptr;          // RGB48
    int iOriginalWidth = 0;
    int iOriginalHeight = 0;
    unsigned short* pProcessed = nullptr;         // RGB48; its size is also the canvas size
    int iProcessedWidth = 0;
    int iProcessedHeight = 0;
    unsigned int* pOutput = nullptr;              // ARGB32, written by the view
    int iOutputWidth = 0;
    int iOutputHeight = 0;
    int iDividerColumn = 0;                       // first output column of the right-hand image
    float fViewTop = 0.0f;                        // shown region in normalised image coordinates
    float fViewLeft = 0.0f;
    float fViewBottom = 0.0f;
    float fViewRight = 0.0f;
    int iDisplayMode = 0;                         // 0..3
    int iSampling = 0;                            // 0: nearest
    float fStartCentreX = 0.0f;                   // normalised point shown at the view centre on opening
    float fStartCentreY = 0.0f;
};
