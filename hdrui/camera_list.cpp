/*
 * Holds the table of supported RAW cameras and turns it into an HTML page listing them, either all
 * at once or for one maker. CameraList copies the table, in table order, into a string list.
 * CameraMakers reduces such a list to its distinct first words in order of first appearance.
 * CameraListText builds the page from that list and those makers: a title that counts every entry,
 * then one block per maker, each headed by the maker and its count. Within a block each entry
 * appears with its maker word stripped by CameraModelLine. The makers handed to CameraListText
 * must come from the same camera list, because its index counts positions in that maker list.
 */
#include "camera_list.h"

#include "foundation/shortcuts/html_page.h"

#include <QCoreApplication>

namespace {

// One maker per block of lines, the makers in the order the list shows them. An entry is the maker word, one
// blank and the model designation; the grouping relies on every entry holding a blank, on one maker's entries
// standing together and on no maker word being the start of another one.
const char* const kCameraTable[] = {
    "AgfaPhoto DC-833m",
    "Alcatel 5035D",
    "Apple iPad Pro", "Apple iPhone SE", "Apple iPhone 6s", "Apple iPhone 6 plus", "Apple iPhone 7",
    "Apple iPhone 7 plus", "Apple iPhone 8", "Apple iPhone 8 plus", "Apple iPhone X", "Apple QuickTake 100",
    "Apple QuickTake 150", "Apple QuickTake 200",
    "ARRIRAW format",
    "AVT F-080C", "AVT F-145C", "AVT F-201C", "AVT F-510C", "AVT F-810C",
    "Baumer TXG14",
    "BlackMagic Cinema Camera", "BlackMagic Micro Cinema Camera", "BlackMagic Pocket Cinema Camera",
    "BlackMagic Production Camera 4k", "BlackMagic URSA", "BlackMagic URSA Mini 4k", "BlackMagic URSA Mini 4.6k",
    "BlackMagic URSA Mini Pro 4.6k",
    "Canon PowerShot 600", "Canon PowerShot A5", "Canon PowerShot A5 Zoom", "Canon PowerShot A50",
    "Canon PowerShot A410", "Canon PowerShot A460", "Canon PowerShot A470", "Canon PowerShot A530",
    "Canon PowerShot A540", "Canon PowerShot A550", "Canon PowerShot A570", "Canon PowerShot A590",
    "Canon PowerShot A610", "Canon PowerShot A620", "Canon PowerShot A630", "Canon PowerShot A640",
    "Canon PowerShot A650", "Canon PowerShot A710 IS", "Canon PowerShot A720 IS", "Canon PowerShot A3300 IS",
    "Canon PowerShot D10", "Canon PowerShot ELPH 130 IS", "Canon PowerShot ELPH 160 IS", "Canon PowerShot Pro70",
    "Canon PowerShot Pro90 IS", "Canon PowerShot Pro1", "Canon PowerShot G1", "Canon PowerShot G1 X",
    "Canon PowerShot G1 X Mark II", "Canon PowerShot G1 X Mark III", "Canon PowerShot G2", "Canon PowerShot G3",
    "Canon PowerShot G3 X", "Canon PowerShot G5", "Canon PowerShot G5 X", "Canon PowerShot G6", "Canon PowerShot G7",
    "Canon PowerShot G7 X", "Canon PowerShot G7 X Mark II", "Canon PowerShot G9", "Canon PowerShot G9 X",
    "Canon PowerShot G9 X Mark II", "Canon PowerShot G10", "Canon PowerShot G11", "Canon PowerShot G12",
    "Canon PowerShot G15", "Canon PowerShot G16", "Canon PowerShot S2 IS", "Canon PowerShot S3 IS",
    "Canon PowerShot S5 IS", "Canon PowerShot SD300", "Canon PowerShot SD750", "Canon PowerShot SD950",
    "Canon PowerShot S30", "Canon PowerShot S40", "Canon PowerShot S45", "Canon PowerShot S50", "Canon PowerShot S60",
    "Canon PowerShot S70", "Canon PowerShot S90", "Canon PowerShot S95", "Canon PowerShot S100",
    "Canon PowerShot S110", "Canon PowerShot S120", "Canon PowerShot SX1 IS", "Canon PowerShot SX50 HS",
    "Canon PowerShot SX60 HS", "Canon PowerShot SX100 IS", "Canon PowerShot SX110 IS", "Canon PowerShot SX120 IS",
    "Canon PowerShot SX130 IS", "Canon PowerShot SX160 IS", "Canon PowerShot SX220 HS", "Canon PowerShot SX510 HS",
    "Canon PowerShot SX10 IS", "Canon PowerShot SX20 IS", "Canon PowerShot SX30 IS", "Canon PowerShot IXUS 160",
    "Canon PowerShot IXUS 900Ti", "Canon EOS D30", "Canon EOS D60", "Canon EOS 5D", "Canon EOS 5DS",
    "Canon EOS 5DS R", "Canon EOS 5D Mark II", "Canon EOS 5D Mark III", "Canon EOS 5D Mark IV", "Canon EOS 6D",
    "Canon EOS 6D Mark II", "Canon EOS 7D", "Canon EOS 7D Mark II", "Canon EOS 10D", "Canon EOS 20D",
    "Canon EOS 20Da", "Canon EOS 30D", "Canon EOS 40D", "Canon EOS 50D", "Canon EOS 60D", "Canon EOS 60Da",
    "Canon EOS 70D", "Canon EOS 77D", "Canon EOS 80D", "Canon EOS 200D",
    "Canon EOS 300D / Digital Rebel / Kiss Digital", "Canon EOS 350D / Digital Rebel XT / Kiss Digital N",
    "Canon EOS 400D / Digital Rebel XTi / Kiss Digital X", "Canon EOS 450D / Digital Rebel XSi / Kiss Digital X2",
    "Canon EOS 500D / Digital Rebel T1i / Kiss Digital X3", "Canon EOS 550D / Digital Rebel T2i / Kiss Digital X4",
    "Canon EOS 600D / Digital Rebel T3i / Kiss Digital X5", "Canon EOS 650D / Digital Rebel T4i / Kiss Digital X6i",
    "Canon EOS 700D / Digital Rebel T5i", "Canon EOS 750D / Digital Rebel T6i", "Canon EOS 760D / Digital Rebel T6S",
    "Canon EOS 800D", "Canon EOS 100D / Digital Rebel SL1", "Canon EOS 1000D / Digital Rebel XS / Kiss Digital F",
    "Canon EOS 1100D / Digital Rebel T3 / Kiss Digital X50", "Canon EOS 1200D", "Canon EOS 1300D", "Canon EOS C500",
    "Canon EOS D2000C", "Canon EOS M", "Canon EOS M2", "Canon EOS M3", "Canon EOS M5", "Canon EOS M6",
    "Canon EOS M10", "Canon EOS M100", "Canon EOS-1D", "Canon EOS-1DS", "Canon EOS-1D C", "Canon EOS-1D X",
    "Canon EOS-1D Mark II", "Canon EOS-1D Mark II N", "Canon EOS-1D Mark III", "Canon EOS-1D Mark IV",
    "Canon EOS-1Ds Mark II", "Canon EOS-1Ds Mark III", "Canon EOS-1D X Mark II",
    "Casio QV-2000UX", "Casio QV-3000EX", "Casio QV-3500EX", "Casio QV-4000", "Casio QV-5700", "Casio QV-R41",
    "Casio QV-R51", "Casio QV-R61", "Casio EX-F1", "Casio EX-FC300S", "Casio EX-FC400S", "Casio EX-FH20",
    "Casio EX-FH25", "Casio EX-FH100", "Casio EX-S20", "Casio EX-S100", "Casio EX-Z4", "Casio EX-Z50",
    "Casio EX-Z500", "Casio EX-Z55", "Casio EX-Z60", "Casio EX-Z75", "Casio EX-Z750", "Casio EX-Z8", "Casio EX-Z850",
    "Casio EX-Z1050", "Casio EX-ZR100", "Casio EX-Z1080", "Casio EX-ZR700", "Casio EX-ZR710", "Casio EX-ZR750",
    "Casio EX-ZR800", "Casio EX-ZR850", "Casio EX-ZR1000", "Casio EX-ZR1100", "Casio EX-ZR1200", "Casio EX-ZR1300",
    "Casio EX-ZR1500", "Casio EX-ZR3000", "Casio EX-ZR4000/5000", "Casio EX-ZR4100/5100", "Casio EX-100",
    "Casio EX-100F", "Casio EX-10", "Casio Exlim Pro 505", "Casio Exlim Pro 600", "Casio Exlim Pro 700",
    "Contax N Digital",
    "Creative PC-CAM 600",
    "Digital Bolex D16", "Digital Bolex D16M",
    "DJI 4384x3288", "DJI Phantom4 Pro", "DJI Phantom4 Pro+", "DJI Zenmuse X5", "DJI Zenmuse X5R",
    "DXO One",
    "Epson R-D1", "Epson R-D1s", "Epson R-D1x",
    "Foculus 531C",
    "FujiFilm E505", "FujiFilm E550", "FujiFilm E900", "FujiFilm F700", "FujiFilm F710", "FujiFilm F800",
    "FujiFilm F810", "FujiFilm S2Pro", "FujiFilm S3Pro", "FujiFilm S5Pro", "FujiFilm S20Pro", "FujiFilm S1",
    "FujiFilm S100FS", "FujiFilm S5000", "FujiFilm S5100", "FujiFilm S5200", "FujiFilm S5500", "FujiFilm S5600",
    "FujiFilm S6000fd", "FujiFilm S6500fd", "FujiFilm S7000", "FujiFilm S9000", "FujiFilm S9100", "FujiFilm S9500",
    "FujiFilm S9600", "FujiFilm S200EXR", "FujiFilm S205EXR", "FujiFilm SL1000", "FujiFilm HS10", "FujiFilm HS11",
    "FujiFilm HS20EXR", "FujiFilm HS22EXR", "FujiFilm HS30EXR", "FujiFilm HS33EXR", "FujiFilm HS35EXR",
    "FujiFilm HS50EXR", "FujiFilm F505EXR", "FujiFilm F550EXR", "FujiFilm F600EXR", "FujiFilm F605EXR",
    "FujiFilm F770EXR", "FujiFilm F775EXR", "FujiFilm F800EXR", "FujiFilm F900EXR", "FujiFilm GFX 50S",
    "FujiFilm X-Pro1", "FujiFilm X-Pro2", "FujiFilm X-S1", "FujiFilm XQ1", "FujiFilm XQ2", "FujiFilm X100",
    "FujiFilm X100f", "FujiFilm X100S", "FujiFilm X100T", "FujiFilm X10", "FujiFilm X20", "FujiFilm X30",
    "FujiFilm X70", "FujiFilm X-A1", "FujiFilm X-A2", "FujiFilm X-A3", "FujiFilm X-A5", "FujiFilm X-A10",
    "FujiFilm X-A20", "FujiFilm X-E1", "FujiFilm X-E2", "FujiFilm X-E2S", "FujiFilm X-E3", "FujiFilm X-M1",
    "FujiFilm XF1", "FujiFilm X-H1", "FujiFilm X-T1", "FujiFilm X-T1 Graphite Silver", "FujiFilm X-T2",
    "FujiFilm X-T10", "FujiFilm X-T20", "FujiFilm IS-1",
    "Gione E7",
    "GITUP GIT2", "GITUP GIT2P",
    "Google Pixel", "Google Pixel XL",
    "Hasselblad H2D-22", "Hasselblad H2D-39", "Hasselblad H3DII-22", "Hasselblad H3DII-31", "Hasselblad H3DII-39",
    "Hasselblad H3DII-50", "Hasselblad H3D-22", "Hasselblad H3D-31", "Hasselblad H3D-39", "Hasselblad H4D-60",
    "Hasselblad H4D-50", "Hasselblad H4D-40", "Hasselblad H4D-31", "Hasselblad H5D-60", "Hasselblad H5D-50",
    "Hasselblad H5D-50c", "Hasselblad H5D-40", "Hasselblad H6D-100c", "Hasselblad A6D-100c", "Hasselblad CFV",
    "Hasselblad CFV-50", "Hasselblad CFH", "Hasselblad CF-22", "Hasselblad CF-31", "Hasselblad CF-39",
    "Hasselblad V96C", "Hasselblad Lusso", "Hasselblad Lunar", "Hasselblad True Zoom", "Hasselblad Stellar",
    "Hasselblad Stellar II", "Hasselblad HV", "Hasselblad X1D",
    "HTC UltraPixel", "HTC MyTouch 4G", "HTC One (A9)", "HTC One (M9)", "HTC 10",
    "Huawei P9 (EVA-L09/AL00)", "Huawei Honor6a", "Huawei Honor9", "Huawei Mate10 (BLA-L29)",
    "Imacon Ixpress 96", "Imacon Ixpress 96C", "Imacon Ixpress 384 (single shot)",
    "Imacon Ixpress 384C (single shot)", "Imacon Ixpress 132C", "Imacon Ixpress 528C (single shot)",
    "ISG 2020x1520",
    "Ikonoskop A-Cam dII", "Ikonoskop A-Cam dII Panchromatic",
    "Kinefinity KineMINI", "Kinefinity KineRAW Mini", "Kinefinity KineRAW S35",
    "Kodak DC20", "Kodak DC25", "Kodak DC40", "Kodak DC50", "Kodak DC120", "Kodak DCS200", "Kodak DCS315C",
    "Kodak DCS330C", "Kodak DCS420", "Kodak DCS460", "Kodak DCS460A", "Kodak DCS460D", "Kodak DCS520C",
    "Kodak DCS560C", "Kodak DCS620C", "Kodak DCS620X", "Kodak DCS660C", "Kodak DCS660M", "Kodak DCS720X",
    "Kodak DCS760C", "Kodak DCS760M", "Kodak EOSDCS1", "Kodak EOSDCS3B", "Kodak NC2000F", "Kodak ProBack",
    "Kodak PB645C", "Kodak PB645H", "Kodak PB645M", "Kodak DCS Pro 14n", "Kodak DCS Pro 14nx", "Kodak DCS Pro SLR/c",
    "Kodak DCS Pro SLR/n", "Kodak C330", "Kodak C603", "Kodak P850", "Kodak P880", "Kodak S-1", "Kodak Z980",
    "Kodak Z981", "Kodak Z990", "Kodak Z1015", "Kodak KAI-0340",
    "Konica KD-400Z", "Konica KD-510Z",
    "Leaf AFi 5", "Leaf AFi 6", "Leaf AFi 7", "Leaf AFi-II 6", "Leaf AFi-II 7", "Leaf AFi-II 10", "Leaf AFi-II 10R",
    "Leaf Aptus-II 5", "Leaf Aptus-II 6", "Leaf Aptus-II 7", "Leaf Aptus-II 8", "Leaf Aptus-II 10",
    "Leaf Aptus-II 12", "Leaf Aptus-II 12R", "Leaf Aptus 17", "Leaf Aptus 22", "Leaf Aptus 54S", "Leaf Aptus 65",
    "Leaf Aptus 65S", "Leaf Aptus 75", "Leaf Aptus 75S", "Leaf Cantare", "Leaf Cantare XY", "Leaf CatchLight",
    "Leaf CMost", "Leaf Credo 40", "Leaf Credo 50", "Leaf Credo 60", "Leaf Credo 80-low compression", "Leaf DCB-II",
    "Leaf Valeo 6", "Leaf Valeo 11", "Leaf Valeo 17", "Leaf Valeo 17wi", "Leaf Valeo 22", "Leaf Valeo 22wi",
    "Leaf Volare",
    "Lenovo a820",
    "Leica C (Typ 112)", "Leica CL", "Leica Digilux 2", "Leica Digilux 3", "Leica Digital-Modul-R", "Leica D-LUX2",
    "Leica D-LUX3", "Leica D-LUX4", "Leica D-LUX5", "Leica D-LUX6", "Leica D-Lux (Typ 109)", "Leica M8", "Leica M8.2",
    "Leica M9", "Leica M10", "Leica M (Typ 240)", "Leica M (Typ 262)", "Leica Monochrom (Typ 240)",
    "Leica Monochrom (Typ 246)", "Leica M-D (Typ 262)", "Leica M-E", "Leica M-P", "Leica R8", "Leica Q (Typ 116)",
    "Leica S", "Leica S2", "Leica S (Typ 007)", "Leica SL (Typ 601)", "Leica T (Typ 701)", "Leica TL", "Leica TL2",
    "Leica X1", "Leica X (Typ 113)", "Leica X2", "Leica X-E (Typ 102)", "Leica X-U (Typ 113)", "Leica V-LUX1",
    "Leica V-LUX2", "Leica V-LUX3", "Leica V-LUX4", "Leica V-Lux (Typ 114)", "Leica X VARIO (Typ 107)",
    "LG G3", "LG G4", "LG V20 (F800K)", "LG VS995",
    "Logitech Fotoman Pixtura",
    "Mamiya ZD",
    "Matrix 4608x3288",
    "Meizy MX4",
    "Micron 2010",
    "Minolta RD175", "Minolta DiMAGE 5", "Minolta DiMAGE 7", "Minolta DiMAGE 7i", "Minolta DiMAGE 7Hi",
    "Minolta DiMAGE A1", "Minolta DiMAGE A2", "Minolta DiMAGE A200", "Minolta DiMAGE G400", "Minolta DiMAGE G500",
    "Minolta DiMAGE G530", "Minolta DiMAGE G600", "Minolta DiMAGE Z2", "Minolta Alpha/Dynax/Maxxum 5D",
    "Minolta Alpha/Dynax/Maxxum 7D",
    "Motorola PIXL",
    "Nikon D1", "Nikon D1H", "Nikon D1X", "Nikon D2H", "Nikon D2Hs", "Nikon D2X", "Nikon D2Xs", "Nikon D3",
    "Nikon D3s", "Nikon D3X", "Nikon D4", "Nikon D4s", "Nikon D40", "Nikon D40X", "Nikon D5", "Nikon D50",
    "Nikon D60", "Nikon D70", "Nikon D70s", "Nikon D80", "Nikon D90", "Nikon D100", "Nikon D200", "Nikon D300",
    "Nikon D300s", "Nikon D500", "Nikon D600", "Nikon D610", "Nikon D700", "Nikon D750", "Nikon D800", "Nikon D800E",
    "Nikon D810", "Nikon D810A", "Nikon D850", "Nikon D3000", "Nikon D3100", "Nikon D3200", "Nikon D3300",
    "Nikon D3400", "Nikon D5000", "Nikon D5100", "Nikon D5200", "Nikon D5300", "Nikon D5500", "Nikon D5600",
    "Nikon D7000", "Nikon D7100", "Nikon D7200", "Nikon D7500", "Nikon Df", "Nikon 1 AW1", "Nikon 1 J1", "Nikon 1 J2",
    "Nikon 1 J3", "Nikon 1 J4", "Nikon 1 J5", "Nikon 1 S1", "Nikon 1 S2", "Nikon 1 V1", "Nikon 1 V2", "Nikon 1 V3",
    "Nikon E700", "Nikon E800", "Nikon E880", "Nikon E900", "Nikon E950", "Nikon E990", "Nikon E995", "Nikon E2100",
    "Nikon E2500", "Nikon E3200", "Nikon E3700", "Nikon E4300", "Nikon E4500", "Nikon E5000", "Nikon E5400",
    "Nikon E5700", "Nikon E8400", "Nikon E8700", "Nikon E8800", "Nikon Coolpix A", "Nikon Coolpix B700",
    "Nikon Coolpix P330", "Nikon Coolpix P340", "Nikon Coolpix P6000", "Nikon Coolpix P7000", "Nikon Coolpix P7100",
    "Nikon Coolpix P7700", "Nikon Coolpix P7800", "Nikon Coolpix S6", "Nikon Coolscan NEF",
    "Nokia N95", "Nokia X2", "Nokia 1200x1600", "Nokia Lumia 950 XL", "Nokia Lumia 1020", "Nokia Lumia 1520",
    "Olympus AIR A01", "Olympus C3030Z", "Olympus C5050Z", "Olympus C5060Z", "Olympus C7070WZ", "Olympus C70Z",
    "Olympus C7000Z", "Olympus C740UZ", "Olympus C770UZ", "Olympus C8080WZ", "Olympus X200", "Olympus D560Z",
    "Olympus C350Z", "Olympus E-1", "Olympus E-3", "Olympus E-5", "Olympus E-10", "Olympus E-20", "Olympus E-30",
    "Olympus E-300", "Olympus E-330", "Olympus E-400", "Olympus E-410", "Olympus E-420", "Olympus E-450",
    "Olympus E-500", "Olympus E-510", "Olympus E-520", "Olympus E-600", "Olympus E-620", "Olympus E-P1",
    "Olympus E-P2", "Olympus E-P3", "Olympus E-P5", "Olympus E-PL1", "Olympus E-PL1s", "Olympus E-PL2",
    "Olympus E-PL3", "Olympus E-PL5", "Olympus E-PL6", "Olympus E-PL7", "Olympus E-PL8", "Olympus E-PL9",
    "Olympus E-PM1", "Olympus E-PM2", "Olympus E-M1", "Olympus E-M1 Mark II", "Olympus E-M10",
    "Olympus E-M10 Mark II", "Olympus E-M10 Mark III", "Olympus E-M5", "Olympus E-M5 Mark II", "Olympus Pen F",
    "Olympus SP310", "Olympus SP320", "Olympus SP350", "Olympus SP500UZ", "Olympus SP510UZ", "Olympus SP550UZ",
    "Olympus SP560UZ", "Olympus SP565UZ", "Olympus SP570UZ", "Olympus STYLUS1", "Olympus STYLUS1s", "Olympus SH-2",
    "Olympus SH-3", "Olympus TG-4", "Olympus TG-5", "Olympus XZ-1", "Olympus XZ-2", "Olympus XZ-10",
    "OmniVision 4688", "OmniVision OV5647", "OmniVision OV5648", "OmniVision OV8850", "OmniVision 13860",
    "OnePlus One", "OnePlus A3303", "OnePlus A5000",
    "Panasonic DMC-CM1", "Panasonic DMC-FZ8", "Panasonic DMC-FZ18", "Panasonic DMC-FZ28", "Panasonic DMC-FZ30",
    "Panasonic DMC-FZ35", "Panasonic DMC-FZ38", "Panasonic DMC-FZ40", "Panasonic DMC-FZ45", "Panasonic DMC-FZ50",
    "Panasonic DMC-FZ7", "Panasonic DMC-FZ70", "Panasonic DMC-FZ72", "Panasonic DC-FZ80", "Panasonic DC-FZ82",
    "Panasonic DMC-FZ100", "Panasonic DMC-FZ150", "Panasonic DMC-FZ200", "Panasonic DMC-FZ300", "Panasonic DMC-FZ330",
    "Panasonic DMC-FZ1000", "Panasonic DMC-FZ2000", "Panasonic DMC-FZ2500", "Panasonic DMC-FZH1",
    "Panasonic DMC-FX150", "Panasonic DMC-G1", "Panasonic DMC-G10", "Panasonic DMC-G2", "Panasonic DMC-G3",
    "Panasonic DMC-G5", "Panasonic DMC-G6", "Panasonic DMC-G7", "Panasonic DMC-G70", "Panasonic DMC-G8",
    "Panasonic DMC-G80", "Panasonic DMC-G81", "Panasonic DMC-G85", "Panasonic DC-G9", "Panasonic DMC-GF1",
    "Panasonic DMC-GF2", "Panasonic DMC-GF3", "Panasonic DMC-GF5", "Panasonic DMC-GF6", "Panasonic DMC-GF7",
    "Panasonic DC-GF10", "Panasonic DC-GF90", "Panasonic DMC-GH1", "Panasonic DMC-GH2", "Panasonic DMC-GH3",
    "Panasonic DMC-GH4", "Panasonic AG-GH4", "Panasonic DC-GH5", "Panasonic DMC-GM1", "Panasonic DMC-GM1s",
    "Panasonic DMC-GM5", "Panasonic DMC-GX1", "Panasonic DMC-GX7", "Panasonic DMC-GX8", "Panasonic DC-GX9",
    "Panasonic DMC-GX80", "Panasonic DMC-GX85", "Panasonic DC-GX800", "Panasonic DC-GX850", "Panasonic DC-GF9",
    "Panasonic DMC-L1", "Panasonic DMC-L10", "Panasonic DMC-LC1", "Panasonic DMC-LF1", "Panasonic DMC-LX1",
    "Panasonic DMC-LX2", "Panasonic DMC-LX3", "Panasonic DMC-LX5", "Panasonic DMC-LX7", "Panasonic DMC-LX9",
    "Panasonic DMC-LX10", "Panasonic DMC-LX15", "Panasonic DMC-LX100", "Panasonic DMC-TZ60", "Panasonic DMC-TZ61",
    "Panasonic DMC-SZ40", "Panasonic DMC-TZ70", "Panasonic DMC-TZ71", "Panasonic DMC-ZS50", "Panasonic DMC-TZ80",
    "Panasonic DMC-TZ81", "Panasonic DMC-TZ85", "Panasonic DMC-ZS60", "Panasonic DC-TZ90", "Panasonic DC-TZ91",
    "Panasonic DC-TZ92", "Panasonic DC-TZ93", "Panasonic DC-ZS70", "Panasonic DC-TZ100", "Panasonic DC-TZ101",
    "Panasonic DC-ZS100", "Panasonic DC-TZ200", "Panasonic DC-ZS200",
    "PARROT Bebop 2", "PARROT Bebop Drone",
    "Pentax *ist D", "Pentax *ist DL", "Pentax *ist DL2", "Pentax *ist DS", "Pentax *ist DS2", "Pentax GR",
    "Pentax K10D", "Pentax K20D", "Pentax K100D", "Pentax K100D Super", "Pentax K110D", "Pentax K200D",
    "Pentax K2000/K-m", "Pentax KP", "Pentax K-x", "Pentax K-r", "Pentax K-01", "Pentax K-1", "Pentax K-3",
    "Pentax K-3 II", "Pentax K-30", "Pentax K-5", "Pentax K-5 II", "Pentax K-5 IIs", "Pentax K-50", "Pentax K-500",
    "Pentax K-7", "Pentax K-70", "Pentax K-S1", "Pentax K-S2", "Pentax MX-1", "Pentax Q", "Pentax Q7", "Pentax Q10",
    "Pentax QS-1", "Pentax Optio S", "Pentax Optio S4", "Pentax Optio 33WR", "Pentax Optio 750Z", "Pentax 645D",
    "Pentax 645Z",
    "PhaseOne IQ140", "PhaseOne IQ150", "PhaseOne IQ160", "PhaseOne IQ180", "PhaseOne IQ180 IR", "PhaseOne IQ250",
    "PhaseOne IQ260", "PhaseOne IQ260 Achromatic", "PhaseOne IQ280", "PhaseOne IQ3 50MP", "PhaseOne IQ3 60MP",
    "PhaseOne IQ3 80MP", "PhaseOne IQ3 100MP", "PhaseOne IQ3 100MP Trichromatic", "PhaseOne LightPhase",
    "PhaseOne Achromatic+", "PhaseOne H 10", "PhaseOne H 20", "PhaseOne H 25", "PhaseOne P 20", "PhaseOne P 20+",
    "PhaseOne P 21", "PhaseOne P 25", "PhaseOne P 25+", "PhaseOne P 30", "PhaseOne P 30+", "PhaseOne P 40+",
    "PhaseOne P 45", "PhaseOne P 45+", "PhaseOne P 65", "PhaseOne P 65+",
    "Photron BC2-HD",
    "Pixelink A782",
    "Polaroid x530",
    "RaspberryPi Camera", "RaspberryPi Camera V2",
    "Ricoh GR", "Ricoh GR Digital", "Ricoh GR Digital II", "Ricoh GR Digital III", "Ricoh GR Digital IV",
    "Ricoh GR II", "Ricoh GX100", "Ricoh GX200", "Ricoh GXR MOUNT A12", "Ricoh GXR MOUNT A16 24-85mm F3.5-5.5",
    "Ricoh GXR, S10 24-72mm F2.5-4.4 VC", "Ricoh GXR, GR A12 50mm F2.5 MACRO", "Ricoh GXR, GR LENS A12 28mm F2.5",
    "Ricoh GXR, GXR P10",
    "Rollei d530flex",
    "RoverShot 3320af",
    "Samsung EX1", "Samsung EX2F", "Samsung GX-1L", "Samsung GX-1S", "Samsung GX10", "Samsung GX20",
    "Samsung Galaxy Nexus", "Samsung Galaxy NX (EK-GN120)", "Samsung Galaxy S3", "Samsung Galaxy S6 (SM-G920F)",
    "Samsung Galaxy S7", "Samsung Galaxy S7 Edge", "Samsung Galaxy S8 (SM-G950U)", "Samsung NX1", "Samsung NX5",
    "Samsung NX10", "Samsung NX11", "Samsung NX100", "Samsung NX1000", "Samsung NX1100", "Samsung NX20",
    "Samsung NX200", "Samsung NX210", "Samsung NX2000", "Samsung NX30", "Samsung NX300", "Samsung NX300M",
    "Samsung NX3000", "Samsung NX500", "Samsung NX mini", "Samsung Pro815", "Samsung WB550", "Samsung WB2000",
    "Samsung S85", "Samsung S850",
    "Sarnoff 4096x5440",
    "Seitz 6x17", "Seitz Roundshot D3", "Seitz Roundshot D2X", "Seitz Roundshot D2Xs",
    "Sigma SD9", "Sigma SD10", "Sigma SD14", "Sigma SD15", "Sigma SD1", "Sigma SD1 Merill", "Sigma DP1",
    "Sigma DP1 Merill", "Sigma DP1S", "Sigma DP1X", "Sigma DP2", "Sigma DP2 Merill", "Sigma DP2S", "Sigma DP2X",
    "Sigma DP3 Merill", "Sigma dp0 Quattro", "Sigma dp1 Quattro", "Sigma dp2 Quattro", "Sigma dp3 Quattro",
    "Sigma sd Quattro", "Sigma sd Quattro H",
    "Sinar eMotion 22", "Sinar eMotion 54", "Sinar eSpirit 65", "Sinar eMotion 75", "Sinar eVolution 75",
    "Sinar 3072x2048", "Sinar 4080x4080", "Sinar 4080x5440", "Sinar STI format", "Sinar Sinarback 54",
    "SMaL Ultra-Pocket 3", "SMaL Ultra-Pocket 4", "SMaL Ultra-Pocket 5",
    "Sony A7", "Sony A7 II", "Sony A7R", "Sony A7R II", "Sony A7R III", "Sony A7S", "Sony A7S II", "Sony A9",
    "Sony ILCA-68 (A68)", "Sony ILCA-77M2 (A77-II)", "Sony ILCA-99M2 (A99-II)", "Sony ILCE-3000", "Sony ILCE-5000",
    "Sony ILCE-5100", "Sony ILCE-6000", "Sony ILCE-6300", "Sony ILCE-6500", "Sony ILCE-QX1", "Sony DSC-F828",
    "Sony DSC-R1", "Sony DSC-RX0", "Sony DSC-RX1", "Sony DSC-RX1R", "Sony DSC-RX1R II", "Sony DSC-RX10",
    "Sony DSC-RX10II", "Sony DSC-RX10III", "Sony DSC-RX10IV", "Sony DSC-RX100", "Sony DSC-RX100II",
    "Sony DSC-RX100III", "Sony DSC-RX100IV", "Sony DSC-RX100V", "Sony DSC-V3", "Sony DSLR-A100", "Sony DSLR-A200",
    "Sony DSLR-A230", "Sony DSLR-A290", "Sony DSLR-A300", "Sony DSLR-A330", "Sony DSLR-A350", "Sony DSLR-A380",
    "Sony DSLR-A390", "Sony DSLR-A450", "Sony DSLR-A500", "Sony DSLR-A550", "Sony DSLR-A560", "Sony DSLR-A580",
    "Sony DSLR-A700", "Sony DSLR-A850", "Sony DSLR-A900", "Sony NEX-3", "Sony NEX-3N", "Sony NEX-5", "Sony NEX-5N",
    "Sony NEX-5R", "Sony NEX-5T", "Sony NEX-6", "Sony NEX-7", "Sony NEX-C3", "Sony NEX-F3", "Sony NEX-VG20",
    "Sony NEX-VG30", "Sony NEX-VG900", "Sony SLT-A33", "Sony SLT-A35", "Sony SLT-A37", "Sony SLT-A55V",
    "Sony SLT-A57", "Sony SLT-A58", "Sony SLT-A65V", "Sony SLT-A77V", "Sony SLT-A99V", "Sony XCD-SX910CR",
    "Sony IMX135-mipi", "Sony IMX135-QCOM", "Sony IMX072-mipi", "Sony IMX214", "Sony IMX219", "Sony IMX230",
    "Sony IMX298-mipi", "Sony IMX219-mipi", "Sony Xperia L",
    "STV680 VGA",
    "PtGrey GRAS-50S5C",
    "JaiPulnix BB-500CL", "JaiPulnix BB-500GE",
    "SVS SVS625CL",
    "Yi M1",
    "YUNEEC CGO3", "YUNEEC CGO3P", "YUNEEC CGO4",
    "Xiaomi MI3", "Xiaomi RedMi Note3 Pro",
    "Xiaoyi YIAC3 (YI 4k)",
};
// The element count comes from the array's byte size divided by one pointer's size, so it follows
// the table when entries are added or removed and needs no hand upkeep.
const int kCameraTableSize = int(sizeof(kCameraTable) / sizeof(kCameraTable[0]));

// Translation context for the title and filter strings below. QCoreApplication::translate looks
// the source texts up under this context and returns the source text unchanged when no translation
// for it is installed.
const char* const kContext = "HDRRawformatWindow";

// Wraps text in a centred paragraph at an HTML font size given as a string; for example,
// Centred("6", "x") yields "<center><p><font size=6>x</font></p></center>". The text is inserted
// as it stands, so callers can pass inline markup such as <b>, <i> or <u>.
QString Centred(const QString& size, const QString& text)
{
    return "<center><p><font size=" + size + ">" + text + "</font></p></center>";
}

// The text of entry up to and including its first blank; empty for an entry without a blank.
QString MakerPrefix(const QString& entry)
{
    // The prefix keeps the blank so that removing it in CameraModelLine also drops the separator;
    // for "Canon EOS 5D" the blank sits at index 5 and left(6) gives "Canon ".
    const qsizetype blank = entry.indexOf(QLatin1Char(' '));
    return blank < 0 ? QString() : entry.left(blank + 1);
}

}  // namespace

// Each entry is converted with fromLatin1, so every table byte becomes one character. The result
// keeps table order, and CameraMakers and CameraListText rely on that order for grouping and for
// the maker index.
QStringList CameraList()
{
    QStringList cameras;
    // The final size is known in advance, so reserving it lets the appends below run without the
    // list growing step by step.
    cameras.reserve(kCameraTableSize);
    for (int i = 0; i < kCameraTableSize; ++i)
        cameras << QString::fromLatin1(kCameraTable[i]);
    return cameras;
}

// Returns the text before the first blank, or the whole entry when it has no blank. For example,
// "Nikon 1 J1" gives "Nikon" and "Mamiya ZD" gives "Mamiya"; an empty entry gives an empty string.
QString CameraMakerWord(const QString& entry)
{
    const qsizetype blank = entry.indexOf(QLatin1Char(' '));
    // Unlike MakerPrefix, this leaves out the blank. The result is used both as a heading and as
    // the startsWith key in CameraListText.
    return blank < 0 ? entry : entry.left(blank);
}

// Produces one maker per distinct first word, in the order each first appears. Because the table
// keeps each maker's entries together, this order matches the blocks of the table.
// CameraListText's index counts positions in this list.
QStringList CameraMakers(const QStringList& cameras)
{
    QStringList makers;
    for (const QString& entry : cameras) {
        const QString maker = CameraMakerWord(entry);
        // The duplicate check ignores case, so two entries whose first words differ only in case
        // yield a single maker. The spelling kept is that of the first such entry; "Apple iPad
        // Pro" followed by "Apple iPhone SE" adds "Apple" once.
        if (!makers.contains(maker, Qt::CaseInsensitive))
            makers << maker;
    }
    return makers;
}

// Gives the line shown under a maker heading: the entry without its maker word and the blank after
// it. For example, "Ricoh GXR, GXR P10" becomes "GXR, GXR P10", and "Canon EOS 5D" becomes "EOS
// 5D".
QString CameraModelLine(const QString& entry)
{
    QString line = entry;
    const QString prefix = MakerPrefix(entry);
    // An entry without a blank gives an empty prefix and is returned whole. QString::remove drops
    // every case-insensitive occurrence of the prefix, not only the leading one.
    if (!prefix.isEmpty())
        line.remove(prefix, Qt::CaseInsensitive);
    return line;
}

// Builds the whole page as one HTML string. cameras supplies both the total in the title and the
// entries grouped below. makers, normally CameraMakers(cameras), supplies the order and the keys
// of the groups. index picks what is shown: 0 means every maker, and 2 upward means makers[index -
// 2].
QString CameraListText(const QStringList& cameras, const QStringList& makers, int index)
{
    const bool all = index == 0;
    const int chosen = index - 2;   // the maker list starts below "all makers" and the separator
    // With index 1, negative values, or index at or past makers.size() + 2, neither all nor
    // oneMaker holds. The loop below then skips every maker, so the page holds only the title and
    // the version line.
    const bool oneMaker = chosen >= 0 && chosen < makers.size();

    // The number in the title is always the size of the full camera list, even when one maker is
    // filtered. For a list of 10 entries with makers filtered to one, the title still reads
    // "(10)".
    QString text = Centred("6", "<b>" + QCoreApplication::translate(kContext, "Rawformat Title") + " (" +
                                    QString::number(cameras.size()) + ")</b>");
    // The version line from the shared page helpers comes right after the title, before any filter
    // line or group.
    text += ListVersionLine();
    // The filter line naming the chosen maker appears only in the single-maker case; the
    // all-makers page has none. Its label text comes from the translation context like the title.
    if (oneMaker)
        text += "<br>" + Centred("6", "<i>" + QCoreApplication::translate(kContext, "Suchfilter") + ": " +
                                          makers[chosen] + "</i>");

    // Groups follow the maker list's order. With index 0 every maker yields a block, and otherwise
    // only position chosen does. An empty makers list yields no groups at all.
    for (int i = 0; i < makers.size(); ++i) {
        if (!all && i != chosen)
            continue;
        // The key has no trailing blank, so the match below is by prefix of the whole entry, not
        // by comparing first words.
        const QString& key = makers[i];
        QString lines;
        int count = 0;
        for (const QString& entry : cameras) {
            // Matching is case-sensitive and by prefix. An entry belongs to a group only if it
            // begins with the maker's kept spelling exactly. Any entry whose text begins with
            // those letters is taken, which is why the table keeps no maker word at the start of
            // another. For key "Sony", "Sony A7" matches, while "PtGrey GRAS-50S5C" does not.
            if (!entry.startsWith(key, Qt::CaseSensitive))
                continue;
            // Each entry becomes one paragraph holding the model text only; the maker appears
            // once, in the heading.
            lines += "<p>" + CameraModelLine(entry) + "</p>";
            // The count is kept beside the lines because the heading that shows it is written
            // before them, yet can only be known once every entry has been checked.
            ++count;
        }
        // The heading carries the count of the lines below it, so the group is counted before it is written.
        text += "<br>" + Centred("6", "<u>" + key + " (" + QString::number(count) + ")</u>");
        // Model lines go into a centred block at font size 5, one step below the size 6 used for
        // the title and headings. A maker with no matching entries still gets a heading with count
        // 0 and an empty block.
        text += "<center><font size=5>" + lines + "</font></center>";
    }
    // The caller receives plain HTML text; nothing here caches it, so each call rebuilds the page
    // from the lists given.
    return text;
}
