# Draws the five tone-mapping style pictures of the icon theme (one landscape in five tones).
# Run from the top folder: python3 resources/icons/make_tmstyle_pictures.py
import zlib, struct, math
W,H=360,240
def png(path, pix):
    raw=b''.join(b'\x00'+bytes(row) for row in pix)
    def chunk(t,d): return struct.pack('>I',len(d))+t+d+struct.pack('>I',zlib.crc32(t+d)&0xffffffff)
    open(path,'wb').write(b'\x89PNG\r\n\x1a\n'+chunk(b'IHDR',struct.pack('>IIBBBBB',W,H,8,2,0,0,0))+chunk(b'IDAT',zlib.compress(raw,9))+chunk(b'IEND',b''))
def scene(x,y):
    # sky, sun, two hill ridges and a lake
    fy=y/H
    r,g,b=0.35+0.4*fy,0.55+0.3*fy,0.95-0.2*fy
    d=math.hypot(x-260,y-70)
    if d<28: r,g,b=1.0,0.92,0.6
    elif d<60: t=(60-d)/32*0.5; r,g,b=r+(1-r)*t,g+(0.9-g)*t,b+(0.6-b)*t
    h1=150+18*math.sin(x/40.0)+10*math.sin(x/13.0)
    h2=175+12*math.sin(x/25.0+1.3)
    if y>h1: r,g,b=0.30,0.45,0.30
    if y>h2: r,g,b=0.20,0.38,0.18
    if y>205: t=0.5+0.5*math.sin(x/7.0+y/3.0)*0.2; r,g,b=0.25*t+0.1,0.4*t+0.15,0.7*t+0.2
    return r,g,b
def clamp(v): return max(0,min(255,int(round(v*255))))
def tone(k,r,g,b):
    l=0.3*r+0.59*g+0.11*b
    if k==0: return r,g,b                                       # natural
    if k==1: c=max(0,min(1,(l-0.5)*1.6+0.5)); return c,c,c     # black and white, strong
    if k==2: return l*1.07+0.05,l*0.9+0.03,l*0.7               # warm sepia
    if k==3: s=1.6; return [max(0,min(1,l+(v-l)*s))**1.3 for v in (r,g,b)]  # vivid, dramatic
    return l*0.8+0.05,l*0.95+0.05,l*1.1+0.12                   # cool, silvery
for k in range(5):
    pix=[[clamp(v) for x in range(W) for v in tone(k,*scene(x,y))] for y in range(H)]
    png('resources/icons/silk/240x240/TMStyle%02d.png'%(k+1),pix)
