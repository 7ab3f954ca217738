<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US">
<context>
    <name>CommandLine</name>
    <message>
        <source>使い方: picsort [-v] [パス …]
カメラの画像を一枚ずつ表示し、ワンクリックでフォルダーにコピー・移動します。

  パス         最初に表示する画像またはフォルダー（複数あるときは最初のもの）
  -v           右側のパネルを隠して起動する
  -h, --help   この説明を表示して終了する
  --version    バージョンを表示して終了する

PICSORT が既に起動しているときは、パスをそちらに渡して終了します。
</source>
        <translation>Usage: picsort [-v] [PATH …]
Shows camera pictures one at a time and copies or moves each into a folder with one click.

  PATH         the picture or folder to show first (the first one when several are given)
  -v           start with the right-hand panel hidden
  -h, --help   show this help and exit
  --version    show the version and exit

When PICSORT is already running, the path is handed to it and this one exits.
</translation>
    </message>
    <message>
        <source>picsort: 画面がありません（DISPLAY も WAYLAND_DISPLAY も設定されていません）。デスクトップのセッションの中で起動してください。
</source>
        <translation>picsort: no display (neither DISPLAY nor WAYLAND_DISPLAY is set). Start it inside a desktop session.
</translation>
    </message>
    <message>
        <source>picsort: 画面に接続できません。デスクトップのセッションの中で起動してください。
</source>
        <translation>picsort: cannot connect to the display. Start it inside a desktop session.
</translation>
    </message>
</context>
<context>
    <name>picsort::app::MainWindow</name>
    <message>
        <source>ファイル(&amp;F)</source>
        <translation>&amp;File</translation>
    </message>
    <message>
        <source>作成先を選択してフォルダーを新規作成</source>
        <translation>New Folder in a Chosen Place…</translation>
    </message>
    <message>
        <source>現在の場所にフォルダーを新規作成</source>
        <translation>New Folder Here</translation>
    </message>
    <message>
        <source>ファイル取り込み</source>
        <translation>Import from Card</translation>
    </message>
    <message>
        <source>フォルダーを選択してコピー</source>
        <translation>Copy into a Chosen Folder…</translation>
    </message>
    <message>
        <source>新しいフォルダーを作ってコピー</source>
        <translation>Copy into a New Folder…</translation>
    </message>
    <message>
        <source>最初のフォルダーにコピー</source>
        <translation>Copy into the Start Folder</translation>
    </message>
    <message>
        <source>設定したフォルダーにコピー</source>
        <translation>Copy into the Set Folder</translation>
    </message>
    <message>
        <source>最新の情報に更新</source>
        <translation>Refresh</translation>
    </message>
    <message>
        <source>名前の変更</source>
        <translation>Rename…</translation>
    </message>
    <message>
        <source>デスクトップにコピー</source>
        <translation>Copy to Desktop</translation>
    </message>
    <message>
        <source>ごみ箱に移動</source>
        <translation>Move to Trash</translation>
    </message>
    <message>
        <source>削除</source>
        <translation>Delete</translation>
    </message>
    <message>
        <source>このサイズで名前を付けて保存</source>
        <translation>Save at This Size</translation>
    </message>
    <message>
        <source>JPEG形式</source>
        <translation>JPEG…</translation>
    </message>
    <message>
        <source>BMP形式</source>
        <translation>BMP…</translation>
    </message>
    <message>
        <source>終了(&amp;X)</source>
        <translation>E&amp;xit</translation>
    </message>
    <message>
        <source>編集(&amp;E)</source>
        <translation>&amp;Edit</translation>
    </message>
    <message>
        <source>元に戻す （コピー/移動）</source>
        <translation>Undo (Copy/Move)</translation>
    </message>
    <message>
        <source>表示画像をコピー</source>
        <translation>Copy Shown Picture</translation>
    </message>
    <message>
        <source>元画像をコピー</source>
        <translation>Copy Original Picture</translation>
    </message>
    <message>
        <source>ファイルのパスをコピー</source>
        <translation>Copy File Path</translation>
    </message>
    <message>
        <source>イメージ</source>
        <translation>&amp;Image</translation>
    </message>
    <message>
        <source>モノクローム</source>
        <translation>Monochrome</translation>
    </message>
    <message>
        <source>ネガ</source>
        <translation>Negative</translation>
    </message>
    <message>
        <source>セピアトーン</source>
        <translation>Sepia</translation>
    </message>
    <message>
        <source>スケッチ風</source>
        <translation>Sketch</translation>
    </message>
    <message>
        <source>明るさ</source>
        <translation>Brightness</translation>
    </message>
    <message>
        <source>明るく</source>
        <translation>Brighter</translation>
    </message>
    <message>
        <source>明るく （強）</source>
        <translation>Much Brighter</translation>
    </message>
    <message>
        <source>暗く</source>
        <translation>Darker</translation>
    </message>
    <message>
        <source>暗く （強）</source>
        <translation>Much Darker</translation>
    </message>
    <message>
        <source>元に戻す</source>
        <translation>Undo</translation>
    </message>
    <message>
        <source>表示(&amp;V)</source>
        <translation>&amp;View</translation>
    </message>
    <message>
        <source>ファイル操作パネルを隠す</source>
        <translation>Hide File Panel</translation>
    </message>
    <message>
        <source>サムネイルウインドウの表示</source>
        <translation>Thumbnail Window</translation>
    </message>
    <message>
        <source>自動送り</source>
        <translation>Slideshow</translation>
    </message>
    <message>
        <source>標準のフォルダーへ</source>
        <translation>Go to Start Folder</translation>
    </message>
    <message>
        <source>ヘルプ(&amp;H)</source>
        <translation>&amp;Help</translation>
    </message>
    <message>
        <source>使い方 ( Ver.2.0 )</source>
        <translation>How to Use ( Ver.2.0 )</translation>
    </message>
    <message>
        <source>環境設定</source>
        <translation>Options…</translation>
    </message>
    <message>
        <source>フォルダーを開く</source>
        <translation>Open Folder</translation>
    </message>
    <message>
        <source>右９０度</source>
        <translation>Right 90°</translation>
    </message>
    <message>
        <source>１８０度</source>
        <translation>180°</translation>
    </message>
    <message>
        <source>左９０度</source>
        <translation>Left 90°</translation>
    </message>
    <message>
        <source>フォルダ作成</source>
        <translation>New Folder</translation>
    </message>
    <message>
        <source>現在選択中のフォルダー内に 新しいフォルダーを作成します</source>
        <translation>Makes a new folder in the folder on show</translation>
    </message>
    <message>
        <source>JPEG保存</source>
        <translation>Save JPEG</translation>
    </message>
    <message>
        <source>表示中の大きさで画像を保存します</source>
        <translation>Saves the picture at the size shown</translation>
    </message>
    <message>
        <source>コピーや移動の操作を元に戻します</source>
        <translation>Takes back the last copy or move</translation>
    </message>
    <message>
        <source>設定倍率</source>
        <translation>Set Zoom</translation>
    </message>
    <message>
        <source>設定した倍率か、自動倍率で表示します</source>
        <translation>Shows the picture at the set zoom or fitted</translation>
    </message>
    <message>
        <source>元画像</source>
        <translation>Original</translation>
    </message>
    <message>
        <source>すべての効果を取り消して原寸で表示します</source>
        <translation>Removes every effect and shows the picture at 100 %</translation>
    </message>
    <message>
        <source>回転表示</source>
        <translation>Rotate</translation>
    </message>
    <message>
        <source>画像を９０度単位で回転します</source>
        <translation>Turns the picture by 90°</translation>
    </message>
    <message>
        <source>縮小画像</source>
        <translation>Thumbnails</translation>
    </message>
    <message>
        <source>縮小表示の画像を並べたウィンドウを表示します</source>
        <translation>Shows a window of reduced pictures</translation>
    </message>
    <message>
        <source>設定</source>
        <translation>Options</translation>
    </message>
    <message>
        <source>PICSORTの設定やフォルダーの登録を行います</source>
        <translation>Settings of PICSORT and its folders</translation>
    </message>
    <message>
        <source>終了</source>
        <translation>Exit</translation>
    </message>
    <message>
        <source>PICSORT の終了</source>
        <translation>Exits PICSORT</translation>
    </message>
    <message>
        <source> 画像編集ソフト </source>
        <translation> Editors </translation>
    </message>
    <message>
        <source>コピー先フォルダー</source>
        <translation>Destination folders</translation>
    </message>
    <message>
        <source>元画像を消去</source>
        <translation>Move (delete original)</translation>
    </message>
    <message>
        <source>移動と複製の切り替え</source>
        <translation>Switches between moving and copying</translation>
    </message>
    <message>
        <source>ファイルをごみ箱に移動します</source>
        <translation>Moves the file to the trash</translation>
    </message>
    <message>
        <source>ファイルをデスクトップにコピーします</source>
        <translation>Copies the file to the desktop</translation>
    </message>
    <message>
        <source>初期フォルダー</source>
        <translation>Start Folder</translation>
    </message>
    <message>
        <source>初期設定のフォルダーに移動</source>
        <translation>Goes to the start folder</translation>
    </message>
    <message>
        <source>表示中の画像サイズ</source>
        <translation>Size of the picture on show</translation>
    </message>
    <message>
        <source>フィルター</source>
        <translation>Filter</translation>
    </message>
    <message>
        <source>画像回転</source>
        <translation>Rotation</translation>
    </message>
</context>
</TS>
