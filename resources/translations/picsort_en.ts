<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US">
<context>
    <name>AccessibleNames</name>
    <message>
        <source>ドライブ</source>
        <translation>Drive</translation>
    </message>
    <message>
        <source>フォルダー一覧</source>
        <translation>Folder list</translation>
    </message>
    <message>
        <source>ファイル一覧</source>
        <translation>File list</translation>
    </message>
    <message>
        <source>画像の表示領域</source>
        <translation>Picture area</translation>
    </message>
    <message>
        <source>コピー先のページ</source>
        <translation>Destination pages</translation>
    </message>
    <message>
        <source>登録フォルダー</source>
        <translation>Registered folders</translation>
    </message>
    <message>
        <source>表示倍率</source>
        <translation>Zoom</translation>
    </message>
    <message>
        <source>倍率の調整</source>
        <translation>Zoom slider</translation>
    </message>
    <message>
        <source>ツールバー</source>
        <translation>Tool bar</translation>
    </message>
    <message>
        <source>コピー先 %1（フォルダー未設定）</source>
        <translation>Destination %1 (no folder)</translation>
    </message>
    <message>
        <source>コピー先 %1: %2</source>
        <translation>Destination %1: %2</translation>
    </message>
    <message>
        <source>画像（表示なし）</source>
        <translation>Picture (none shown)</translation>
    </message>
    <message>
        <source>画像 %1, %2 × %3</source>
        <translation>Picture %1, %2 × %3</translation>
    </message>
</context>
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
    <name>FeedbackTexts</name>
    <message>
        <source>%1 を %2 に %3 として移動しました</source>
        <translation>Moved %1 to %2 as %3</translation>
    </message>
    <message>
        <source>%1 を %2 に %3 としてコピーしました</source>
        <translation>Copied %1 to %2 as %3</translation>
    </message>
    <message>
        <source>%1 を %2 に移動しました</source>
        <translation>Moved %1 to %2</translation>
    </message>
    <message>
        <source>%1 を %2 にコピーしました</source>
        <translation>Copied %1 to %2</translation>
    </message>
    <message>
        <source>%1 をごみ箱に移動しました</source>
        <translation>Moved %1 to the trash</translation>
    </message>
    <message>
        <source>%1 を削除しました</source>
        <translation>Deleted %1</translation>
    </message>
    <message>
        <source>%1 の名前を %2 に変更しました</source>
        <translation>Renamed %1 to %2</translation>
    </message>
    <message>
        <source>%1 の移動を元に戻しました</source>
        <translation>Undid the move of %1</translation>
    </message>
    <message>
        <source>%1 のコピーを元に戻しました</source>
        <translation>Undid the copy of %1</translation>
    </message>
    <message>
        <source>デスクトップ</source>
        <translation>Desktop</translation>
    </message>
    <message>
        <source>フォルダー %1 を作成しました</source>
        <translation>Made the folder %1</translation>
    </message>
</context>
<context>
    <name>GroupMessages</name>
    <message>
        <source>

「%1」で失敗しました（%2）。</source>
        <translation>

“%1” failed (%2).</translation>
    </message>
    <message>
        <source>

「%1」: %2</source>
        <translation>

“%1”: %2</translation>
    </message>
    <message>
        <source>

一緒に扱うファイルの一部を元の場所に戻せませんでした。</source>
        <translation>

Some of the files handled together could not be put back where they were.</translation>
    </message>
</context>
<context>
    <name>GroupRepairTexts</name>
    <message>
        <source>コピー</source>
        <translation>copy</translation>
    </message>
    <message>
        <source>移動</source>
        <translation>move</translation>
    </message>
    <message>
        <source>ごみ箱への移動</source>
        <translation>move to the trash</translation>
    </message>
    <message>
        <source>削除</source>
        <translation>Delete</translation>
    </message>
    <message>
        <source>%1 ほか %2 件</source>
        <translation>%1 and %2 more</translation>
    </message>
    <message>
        <source>中断された%1を修復できませんでした: %2（%3 を確認してください）</source>
        <translation>Could not repair an interrupted %1: %2 (please look at %3)</translation>
    </message>
    <message>
        <source>中断された%1を修復しました: %2 は %3 にそろっています</source>
        <translation>Repaired an interrupted %1: %2 stands whole in %3</translation>
    </message>
</context>
<context>
    <name>ImportOptionsPage</name>
    <message>
        <source>取り込みの後でカードを取り出す</source>
        <translation>Eject the card after the import</translation>
    </message>
    <message>
        <source>動画・音声ファイルとサイドカー（THM・XMP）も取り込む</source>
        <translation>Also import clips, sound files and sidecars (THM, XMP)</translation>
    </message>
    <message>
        <source>バックアップ先のフォルダー（空欄なら使いません）</source>
        <translation>Backup folder (none when empty)</translation>
    </message>
    <message>
        <source>参照</source>
        <translation>Browse</translation>
    </message>
    <message>
        <source>撮影日ごとのフォルダーに分ける</source>
        <translation>Put files into folders by the day taken</translation>
    </message>
    <message>
        <source>フォルダー名（YYYY 年、MM 月、DD 日）</source>
        <translation>Folder name (YYYY year, MM month, DD day)</translation>
    </message>
</context>
<context>
    <name>ImportReport</name>
    <message>
        <source>前回までの取り込みでコピー済みです</source>
        <translation>copied by an earlier import</translation>
    </message>
    <message>
        <source>コピーを読み戻すと元のファイルと違っていたため、コピーを消しました</source>
        <translation>the copy read back differed from the original, so the copy was removed</translation>
    </message>
    <message>
        <source>%1 個のファイルのコピーを読み戻して確かめました。</source>
        <translation>%1 files were read back and verified.</translation>
    </message>
    <message>
        <source>%1 個のファイルは前回までに取り込み済みです。</source>
        <translation>%1 files were imported before.</translation>
    </message>
    <message>
        <source>バックアップ先「%1」: </source>
        <translation>backup folder &quot;%1&quot;: </translation>
    </message>
    <message>
        <source>（%1）</source>
        <translation> (%1)</translation>
    </message>
    <message>
        <source>取り込む形式ではありません</source>
        <translation>not a format PICSORT imports</translation>
    </message>
    <message>
        <source>組になる写真がありません</source>
        <translation>no picture of its own</translation>
    </message>
    <message>
        <source>フォルダーを読めません</source>
        <translation>the folder cannot be read</translation>
    </message>
    <message>
        <source>同じ名前のファイルがコピー先にあります</source>
        <translation>a file of that name is already in the target</translation>
    </message>
    <message>
        <source>コピーできませんでした</source>
        <translation>could not be copied</translation>
    </message>
    <message>
        <source>中止したためコピーしていません</source>
        <translation>not copied: the import was stopped</translation>
    </message>
    <message>
        <source>%1 ファイル中 %2 個のファイルをコピーしました。</source>
        <translation>%2 of %1 files copied.</translation>
    </message>
    <message>
        <source>コピーしなかったファイル（%1 個）:</source>
        <translation>Files not copied (%1):</translation>
    </message>
    <message>
        <source>ほか %1 個</source>
        <translation>and %1 more</translation>
    </message>
    <message>
        <source>詳細な結果は
「%1」をご覧下さい。</source>
        <translation>The details are in
“%1”.</translation>
    </message>
</context>
<context>
    <name>MainWindow</name>
    <message>
        <source>次の領域へ</source>
        <translation>Next Pane</translation>
    </message>
    <message>
        <source>前の領域へ</source>
        <translation>Previous Pane</translation>
    </message>
</context>
<context>
    <name>PlaceholderPicture</name>
    <message>
        <source>表示できませんでした</source>
        <translation>Cannot be shown</translation>
    </message>
</context>
<context>
    <name>RatingTexts</name>
    <message>
        <source>赤</source>
        <translation>Red</translation>
    </message>
    <message>
        <source>黄</source>
        <translation>Yellow</translation>
    </message>
    <message>
        <source>緑</source>
        <translation>Green</translation>
    </message>
    <message>
        <source>青</source>
        <translation>Blue</translation>
    </message>
    <message>
        <source>紫</source>
        <translation>Purple</translation>
    </message>
    <message>
        <source>%1 を不採用にしました</source>
        <translation>Rejected %1</translation>
    </message>
    <message>
        <source>%1 の星をなしにしました</source>
        <translation>Removed the stars of %1</translation>
    </message>
    <message>
        <source>%1 を %2 にしました</source>
        <translation>Rated %1 %2</translation>
    </message>
    <message>
        <source>%1 のラベルを外しました</source>
        <translation>Removed the label of %1</translation>
    </message>
    <message>
        <source>%1 のラベルを %2 にしました</source>
        <translation>Labelled %1 %2</translation>
    </message>
    <message>
        <source>%1 の評価を元に戻しました</source>
        <translation>Undid the rating of %1</translation>
    </message>
    <message>
        <source>XMP として読めません（壊れています: %1）。このファイルは書き換えません。</source>
        <translation>It cannot be read as XMP (damaged: %1). This file is left unchanged.</translation>
    </message>
    <message>
        <source>読み込めません（%1）。</source>
        <translation>It cannot be read (%1).</translation>
    </message>
    <message>
        <source>書き直すとほかの内容が変わってしまうため、このファイルは書き換えません。</source>
        <translation>Writing it again would change its other contents, so this file is left unchanged.</translation>
    </message>
    <message>
        <source>書き込めません（%1）。</source>
        <translation>It cannot be written (%1).</translation>
    </message>
    <message>
        <source>評価を「%1」に保存できませんでした。
%2</source>
        <translation>The rating could not be saved in “%1”.
%2</translation>
    </message>
    <message>
        <source>すべて</source>
        <translation>All</translation>
    </message>
    <message>
        <source>採用（★1 以上）</source>
        <translation>Picks (★1 or more)</translation>
    </message>
    <message>
        <source>%1 以上</source>
        <translation>%1 or more</translation>
    </message>
    <message>
        <source>ラベル: %1</source>
        <translation>Label: %1</translation>
    </message>
    <message>
        <source>評価なし</source>
        <translation>Unrated</translation>
    </message>
    <message>
        <source>不採用を隠す</source>
        <translation>Hide rejects</translation>
    </message>
</context>
<context>
    <name>RotateCommands</name>
    <message>
        <source>画像回転</source>
        <translation>Rotation</translation>
    </message>
    <message>
        <source>フィルター</source>
        <translation>Filter</translation>
    </message>
</context>
<context>
    <name>SaveFailure</name>
    <message>
        <source>保存先のフォルダーが見つかりません。</source>
        <translation>The folder to save into cannot be found.</translation>
    </message>
    <message>
        <source>保存先は書き込みが禁止されています（読み取り専用）。</source>
        <translation>The place to save into is read-only.</translation>
    </message>
    <message>
        <source>保存先に書き込む権限がありません。</source>
        <translation>You have no permission to write there.</translation>
    </message>
    <message>
        <source>保存先の空き容量が足りません。</source>
        <translation>There is not enough free space to save.</translation>
    </message>
    <message>
        <source>ファイルが大きすぎて保存できません。</source>
        <translation>The file is too large to save.</translation>
    </message>
    <message>
        <source>同じ名前のフォルダーがあります。</source>
        <translation>A folder of the same name is there.</translation>
    </message>
    <message>
        <source>ファイル名が長すぎます。</source>
        <translation>The file name is too long.</translation>
    </message>
    <message>
        <source>メモリが足りません。</source>
        <translation>Not enough memory.</translation>
    </message>
    <message>
        <source>保存する画像がありません。</source>
        <translation>There is no picture to save.</translation>
    </message>
    <message>
        <source>書き込みに失敗しました（%1）。</source>
        <translation>Writing failed (%1).</translation>
    </message>
    <message>
        <source>画像「%1」を保存できませんでした。
%2</source>
        <translation>The picture “%1” could not be saved.
%2</translation>
    </message>
    <message>
        <source>画像保存の中止</source>
        <translation>Save Stopped</translation>
    </message>
</context>
<context>
    <name>ShootingText</name>
    <message>
        <source>%1 秒</source>
        <translation>%1 s</translation>
    </message>
    <message>
        <source>%1 mm（35 mm 換算 %2 mm）</source>
        <translation>%1 mm (%2 mm equiv.)</translation>
    </message>
    <message>
        <source>35 mm 換算 %1 mm</source>
        <translation>%1 mm equiv.</translation>
    </message>
    <message>
        <source>%1/%2/%3 %4:%5:%6</source>
        <translation>%1-%2-%3 %4:%5:%6</translation>
    </message>
    <message>
        <source>%1 ピクセル（センサーは %2）</source>
        <translation>%1 pixels (sensor %2)</translation>
    </message>
    <message>
        <source>%1 ピクセル</source>
        <translation>%1 pixels</translation>
    </message>
    <message>
        <source>撮影情報はありません</source>
        <translation>No shooting data</translation>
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
        <translation>Move files</translation>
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
    <message>
        <source>設定を保存するフォルダー「%1」を作成できませんでした（%2）。
既定の設定で起動します。設定は保存されません。</source>
        <translation>The folder for the settings “%1” could not be created (%2).
PICSORT starts with the default settings and will not save them.</translation>
    </message>
    <message>
        <source>設定ファイル「%1」は設定ファイルとしては大きすぎるため、読み込みませんでした。</source>
        <translation>The settings file “%1” is too large for a settings file and was not read.</translation>
    </message>
    <message>
        <source>設定ファイル「%1」の内容を読み取れませんでした。</source>
        <translation>The contents of the settings file “%1” could not be understood.</translation>
    </message>
    <message>
        <source>
既定の設定で起動します。次に保存するときに置き換えます。</source>
        <translation>
PICSORT starts with the default settings and replaces the file when it next saves them.</translation>
    </message>
    <message>
        <source>
元のファイルは「%1」に残してあります。</source>
        <translation>
The original file is kept as “%1”.</translation>
    </message>
    <message>
        <source>設定ファイル</source>
        <translation>Settings File</translation>
    </message>
    <message>
        <source>設定の保存</source>
        <translation>Saving Settings</translation>
    </message>
    <message>
        <source>設定ファイル「%1」を読み込めませんでした（%2）。
既定の設定で起動します。ファイルは変更しません。</source>
        <translation>The settings file “%1” could not be read (%2).
PICSORT starts with the default settings and leaves the file as it is.</translation>
    </message>
    <message>
        <source>設定ファイル「%1」を作成できませんでした（%2）。</source>
        <translation>The settings file “%1” could not be created (%2).</translation>
    </message>
    <message>
        <source>設定ファイル「%1」は起動時に読み込めなかったため、上書きしませんでした。</source>
        <translation>The settings file “%1” could not be read at start, so it was not overwritten.</translation>
    </message>
    <message>
        <source>設定ファイル「%1」の途中に NUL 文字があるため、その手前までを読み込みました。</source>
        <translation>The settings file “%1” holds a NUL character; it was read up to that character.</translation>
    </message>
    <message>
        <source>設定ファイル「%1」の途中に NUL 文字があり、元のファイルを残せなかったため（%2）、
その手前までを読み込みました。ファイルは変更しません。</source>
        <translation>The settings file “%1” holds a NUL character and no copy of it could be kept (%2),
so it was read up to that character. The file is left as it is.</translation>
    </message>
    <message>
        <source>設定ファイル「%1」を保存できませんでした（%2）。
設定は保存されていません。</source>
        <translation>The settings file “%1” could not be saved (%2).
The settings have not been saved.</translation>
    </message>
    <message>
        <source>フォルダーを開く…</source>
        <translation>Open Folder…</translation>
    </message>
    <message>
        <source>イメージ(&amp;I)</source>
        <translation>&amp;Image</translation>
    </message>
</context>
<context>
    <name>picsort::compare::CompareCommands</name>
    <message>
        <source>比較表示</source>
        <translation>Compare Side by Side</translation>
    </message>
    <message>
        <source>比較する画像を固定</source>
        <translation>Pin Picture for Comparison</translation>
    </message>
    <message>
        <source>比較する画像が表示されていません</source>
        <translation>No picture is on show to compare</translation>
    </message>
    <message>
        <source>比較するもう一枚の画像がありません</source>
        <translation>There is no second picture to compare with</translation>
    </message>
    <message>
        <source>「%1」の固定を解除しました</source>
        <translation>%1 is no longer pinned</translation>
    </message>
    <message>
        <source>「%1」を比較用に固定しました</source>
        <translation>%1 is pinned for comparison</translation>
    </message>
    <message>
        <source>表示できません</source>
        <translation>Cannot be shown</translation>
    </message>
    <message>
        <source>読み込み中…</source>
        <translation>Loading…</translation>
    </message>
    <message>
        <source>（固定）</source>
        <translation> (pinned)</translation>
    </message>
</context>
<context>
    <name>picsort::compare::ComparePane</name>
    <message>
        <source>比較表示の左の画像</source>
        <translation>Left picture of the comparison</translation>
    </message>
    <message>
        <source>比較表示の右の画像</source>
        <translation>Right picture of the comparison</translation>
    </message>
</context>
<context>
    <name>picsort::culling::FocusCheck</name>
    <message>
        <source>100 %：RAW の埋め込み画像 %1 × %2 ピクセル（センサーは %3 × %4）</source>
        <translation>100 %: the RAW file's embedded picture, %1 × %2 pixels (sensor %3 × %4)</translation>
    </message>
</context>
<context>
    <name>picsort::culling::HistogramOverlay</name>
    <message>
        <source>ヒストグラムを計算しています…</source>
        <translation>Counting the histogram…</translation>
    </message>
    <message>
        <source>白飛び %1 %   黒つぶれ %2 %</source>
        <translation>Highlights clipped %1 %   Shadows clipped %2 %</translation>
    </message>
</context>
<context>
    <name>picsort::culling::SortedMarks</name>
    <message>
        <source>この画像はコピーまたは移動済みです</source>
        <translation>This picture has been copied or moved</translation>
    </message>
</context>
<context>
    <name>picsort::import::CardOffer</name>
    <message>
        <source>カード「%1」を取り込む（Ctrl+I）</source>
        <translation>Import card &quot;%1&quot; (Ctrl+I)</translation>
    </message>
</context>
<context>
    <name>picsort::import::ImportCommands</name>
    <message>
        <source>カード「%1」を取り出しました</source>
        <translation>Card &quot;%1&quot; was ejected</translation>
    </message>
    <message>
        <source>カード「%1」を取り出せませんでした。
%2</source>
        <translation>Card &quot;%1&quot; could not be ejected.
%2</translation>
    </message>
    <message>
        <source>カードの取り出し</source>
        <translation>Eject card</translation>
    </message>
    <message>
        <source>ファイル取込の設定がありません</source>
        <translation>No import folders are set</translation>
    </message>
    <message>
        <source>ファイル取込元の設定がありません</source>
        <translation>No folder to import from is set</translation>
    </message>
    <message>
        <source>ファイルコピー中止</source>
        <translation>Import Stopped</translation>
    </message>
    <message>
        <source>設定が間違っているか、
コピー元のフォルダーが存在しません。</source>
        <translation>The setting is wrong, or
the folder to copy from does not exist.</translation>
    </message>
    <message>
        <source>エラー</source>
        <translation>Error</translation>
    </message>
    <message>
        <source>設定が間違っているか、
コピー先のフォルダーが存在しません。</source>
        <translation>The setting is wrong, or
the folder to copy to does not exist.</translation>
    </message>
    <message>
        <source>環境設定（Ctrl+O）の「%1」のページ、「%2」の欄で設定してください。</source>
        <translation>Set it in Options (Ctrl+O), on the page “%1”, under “%2”.</translation>
    </message>
</context>
<context>
    <name>picsort::import::ImportDialog</name>
    <message>
        <source>取り込み済みのファイルもコピーする</source>
        <translation>Copy files imported before as well</translation>
    </message>
    <message>
        <source>「%1」から %2 個のファイル（%3 MB）</source>
        <translation>%2 files (%3 MB) from &quot;%1&quot;</translation>
    </message>
    <message>
        <source>、取り込み済み %1 個</source>
        <translation>, %1 imported before</translation>
    </message>
    <message>
        <source>%1 / %2 ファイル・%3 / %4 MB</source>
        <translation>%1 / %2 files, %3 / %4 MB</translation>
    </message>
    <message>
        <source>・%1 MB/秒・残り %2:%3</source>
        <translation>, %1 MB/s, %2:%3 left</translation>
    </message>
    <message>
        <source>コピーを確かめています</source>
        <translation>Verifying the copies</translation>
    </message>
    <message>
        <source>ファイルの取込</source>
        <translation>Import Files</translation>
    </message>
    <message>
        <source>コピー先：</source>
        <translation>Copy to:</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>中止</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>ファイルを探しています</source>
        <translation>Looking for files</translation>
    </message>
    <message>
        <source>ファイルをコピーします</source>
        <translation>Ready to copy</translation>
    </message>
    <message>
        <source>コピー開始</source>
        <translation>Start Copy</translation>
    </message>
    <message>
        <source>ファイルをコピーしています</source>
        <translation>Copying files</translation>
    </message>
    <message>
        <source>コピーを中止しました</source>
        <translation>Copy stopped</translation>
    </message>
    <message>
        <source>コピーが終了しました</source>
        <translation>Copy finished</translation>
    </message>
    <message>
        <source>ＯＫ</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>取り込みの記録を保存できませんでした。
%1
(%2)</source>
        <translation>The import log could not be saved.
%1
(%2)</translation>
    </message>
    <message>
        <source>エラー</source>
        <translation>Error</translation>
    </message>
    <message>
        <source>取り込み結果</source>
        <translation>Import Result</translation>
    </message>
</context>
<context>
    <name>picsort::options::ExternalProgramCommands</name>
    <message>
        <source>プログラム「%1」を起動できませんでした。

%2</source>
        <translation>The program “%1” could not be started.

%2</translation>
    </message>
    <message>
        <source>外部プログラム</source>
        <translation>External Program</translation>
    </message>
    <message>
        <source>ファイルが見つかりません。</source>
        <translation>The file cannot be found.</translation>
    </message>
    <message>
        <source>HTML ファイルを開くアプリケーション（ブラウザー）が見つかりません（%1）。
デスクトップの設定で、HTML ファイルを開くアプリケーションを選んでください。</source>
        <translation>No application (web browser) to open HTML files was found (%1).
Choose one for HTML files in the desktop settings.</translation>
    </message>
    <message>
        <source>使い方「%1」を表示できませんでした。

%2</source>
        <translation>The help “%1” could not be shown.

%2</translation>
    </message>
    <message>
        <source>使い方</source>
        <translation>Help</translation>
    </message>
    <message>
        <source>使い方.html</source>
        <translation>help-en.html</translation>
    </message>
</context>
<context>
    <name>picsort::options::OpenFolderCommand</name>
    <message>
        <source>開くフォルダーを選んでください</source>
        <translation>Choose the folder to open</translation>
    </message>
</context>
<context>
    <name>picsort::options::OptionsDialog</name>
    <message>
        <source>参照</source>
        <translation>Browse</translation>
    </message>
    <message>
        <source>環境設定</source>
        <translation>Options</translation>
    </message>
    <message>
        <source>保存</source>
        <translation>Save</translation>
    </message>
    <message>
        <source>取り消し</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>フォルダーまたはドライブを選択して下さい</source>
        <translation>Choose a folder or drive</translation>
    </message>
    <message>
        <source>表示設定</source>
        <translation>Display</translation>
    </message>
    <message>
        <source> 表示倍率の設定 </source>
        <translation> Zoom </translation>
    </message>
    <message>
        <source>変更した倍率を次の画像にも適用する</source>
        <translation>Keep a changed zoom for the next picture</translation>
    </message>
    <message>
        <source>表示中の倍率を次の画像にも適用</source>
        <translation>The next picture opens at the zoom on show</translation>
    </message>
    <message>
        <source>新しい画像は自動倍率で開く</source>
        <translation>Fit every new picture to the window</translation>
    </message>
    <message>
        <source>表示領域に合わせてサイズを調整</source>
        <translation>Sizes the picture to the viewing area</translation>
    </message>
    <message>
        <source>大きい画像は自動倍率で開く</source>
        <translation>Fit pictures larger than the window</translation>
    </message>
    <message>
        <source>表示領域に収まらない画像を自動調整</source>
        <translation>Shrinks pictures that do not fit the viewing area</translation>
    </message>
    <message>
        <source>新しい画像は 「標準の倍率」 で開く</source>
        <translation>Open every new picture at the “standard zoom”</translation>
    </message>
    <message>
        <source>常に標準の倍率を適用</source>
        <translation>Always uses the standard zoom</translation>
    </message>
    <message>
        <source>標準の倍率</source>
        <translation>Standard zoom</translation>
    </message>
    <message>
        <source>％</source>
        <translation>%</translation>
    </message>
    <message>
        <source>倍率のプリセット変更 (％)</source>
        <translation>Zoom presets (%)</translation>
    </message>
    <message>
        <source>（ 設定できる倍率は 25～200 です ）</source>
        <translation>( zoom can be set from 25 to 200 )</translation>
    </message>
    <message>
        <source>スライド（AUTO）の表示時間&#x3000;0.5～</source>
        <translation>Slideshow (AUTO) seconds per picture, 0.5 –</translation>
    </message>
    <message>
        <source>終了時のウインドウサイズで起動する</source>
        <translation>Start with the window size at exit</translation>
    </message>
    <message>
        <source>24 bit(フルカラー)</source>
        <translation>24 bit (full colour)</translation>
    </message>
    <message>
        <source>8 bit（256色)</source>
        <translation>8 bit (256 colours)</translation>
    </message>
    <message>
        <source>標準の色数</source>
        <translation>Colour depth</translation>
    </message>
    <message>
        <source>描画品質</source>
        <translation>Rendering</translation>
    </message>
    <message>
        <source>フォルダー設定</source>
        <translation>Folders</translation>
    </message>
    <message>
        <source>振り分け前のフォルダー</source>
        <translation>Folder to sort from</translation>
    </message>
    <message>
        <source>振り分け後に元画像を消去する</source>
        <translation>Delete the original after sorting (move)</translation>
    </message>
    <message>
        <source>同じ名前の RAW・XMP ファイルを画像と一緒に振り分ける</source>
        <translation>Sort RAW and XMP files of the same name along with the picture</translation>
    </message>
    <message>
        <source> コピー先フォルダー&#x3000;１ </source>
        <translation> Destination folders 1 </translation>
    </message>
    <message>
        <source> コピー先フォルダー&#x3000;２ </source>
        <translation> Destination folders 2 </translation>
    </message>
    <message>
        <source> コピー先フォルダー&#x3000;３ </source>
        <translation> Destination folders 3 </translation>
    </message>
    <message>
        <source>表示名</source>
        <translation>Caption</translation>
    </message>
    <message>
        <source>パス</source>
        <translation>Path</translation>
    </message>
    <message>
        <source>Page%1の設定をクリア</source>
        <translation>Clear Page %1</translation>
    </message>
    <message>
        <source>画像編集ソフト</source>
        <translation>Editors</translation>
    </message>
    <message>
        <source>このソフトでフォルダーを開く</source>
        <translation>Open folders with this program</translation>
    </message>
    <message>
        <source>画像のダブルクリックで起動するビューワー</source>
        <translation>Viewer started by a double-click on the picture</translation>
    </message>
    <message>
        <source>指定がない場合は内蔵のビューワーで表示します</source>
        <translation>Without one, the built-in viewer shows the picture</translation>
    </message>
    <message>
        <source>その他</source>
        <translation>Other</translation>
    </message>
    <message>
        <source> ファイル取り込み </source>
        <translation> Import from Card </translation>
    </message>
    <message>
        <source>取り込むファイルがあるフォルダー（ＰＣカードなど）</source>
        <translation>Folder to import from (a memory card, for example)</translation>
    </message>
    <message>
        <source>新規フォルダーを作成する場所</source>
        <translation>Where new folders are made</translation>
    </message>
    <message>
        <source>最初のフォルダー以外に指定するコピー先</source>
        <translation>Import destination other than the start folder</translation>
    </message>
    <message>
        <source>結果を表示する</source>
        <translation>Show the result</translation>
    </message>
    <message>
        <source>ボタンのヒントを表示しない</source>
        <translation>Hide button tooltips</translation>
    </message>
    <message>
        <source>ツールバーの文字を非表示 ( 次回起動時に反映されます )</source>
        <translation>Hide toolbar captions ( takes effect at the next start )</translation>
    </message>
    <message>
        <source>画像右クリックで次のファイルを表示 （ 標準では回転します ）</source>
        <translation>Right-click on the picture shows the next file ( by default it rotates )</translation>
    </message>
    <message>
        <source>「%1」には設定ファイルに保存できない文字が含まれています。
文字を直してから保存してください。</source>
        <translation>“%1” holds characters the settings file cannot store.
Correct them, then save.</translation>
    </message>
    <message>
        <source>実行ファイル (*);;全てのファイル (*)</source>
        <translation>Programs (*);;All files (*)</translation>
    </message>
    <message>
        <source>次の画像を先に読み込んでおく（先読み）</source>
        <translation>Read the next picture ahead</translation>
    </message>
    <message>
        <source>取り込み</source>
        <translation>Import</translation>
    </message>
    <message>
        <source>前回終了時のフォルダーと画像で起動する</source>
        <translation>Start with the folder and picture of the last close</translation>
    </message>
</context>
<context>
    <name>picsort::platform::UdisksVolumes</name>
    <message>
        <source>UDisks2 が動いていないため、取り出せません。</source>
        <translation>UDisks2 is not running, so the card cannot be ejected.</translation>
    </message>
    <message>
        <source>取り外せませんでした（%1）</source>
        <translation>it could not be unmounted (%1)</translation>
    </message>
    <message>
        <source>取り外しましたが、取り出せませんでした（%1）</source>
        <translation>it was unmounted but could not be ejected (%1)</translation>
    </message>
    <message>
        <source>UDisks2 が管理する取り外し可能なボリュームではありません。</source>
        <translation>it is not a removable volume UDisks2 manages.</translation>
    </message>
</context>
<context>
    <name>picsort::ratings::RatingBar</name>
    <message>
        <source>表示中の画像の評価</source>
        <translation>Rating of the picture on show</translation>
    </message>
</context>
<context>
    <name>picsort::ratings::RatingCommands</name>
    <message>
        <source>評価の保存の中止</source>
        <translation>Rating not saved</translation>
    </message>
</context>
<context>
    <name>picsort::ratings::RatingFilterBox</name>
    <message>
        <source>ファイルリストに表示する評価（F3 / Shift+F3 で切り替え）</source>
        <translation>Ratings the file list shows (F3 / Shift+F3 to switch)</translation>
    </message>
</context>
<context>
    <name>picsort::rotateimage::RotateCommands</name>
    <message>
        <source>右90度</source>
        <translation>Right 90°</translation>
    </message>
    <message>
        <source>180度</source>
        <translation>180°</translation>
    </message>
    <message>
        <source>左90度</source>
        <translation>Left 90°</translation>
    </message>
    <message>
        <source>元に戻す</source>
        <translation>Reset</translation>
    </message>
    <message>
        <source>白黒</source>
        <translation>Black and white</translation>
    </message>
    <message>
        <source>ネガ</source>
        <translation>Negative</translation>
    </message>
    <message>
        <source>セピア</source>
        <translation>Sepia</translation>
    </message>
    <message>
        <source>スケッチ</source>
        <translation>Sketch</translation>
    </message>
</context>
<context>
    <name>picsort::save::ClipboardCommands</name>
    <message>
        <source>元の画像を読み込めなかったため、コピーしませんでした</source>
        <translation>The original picture could not be read, so nothing was copied</translation>
    </message>
</context>
<context>
    <name>picsort::save::JpegQualityDialog</name>
    <message>
        <source>JPEG 保存画質の設定</source>
        <translation>JPEG Quality</translation>
    </message>
    <message>
        <source>画質</source>
        <translation>Quality</translation>
    </message>
    <message>
        <source>サイズ</source>
        <translation>Size</translation>
    </message>
    <message>
        <source>プレビュー</source>
        <translation>Preview</translation>
    </message>
    <message>
        <source>現在の設定画質でプレビューします</source>
        <translation>Previews the picture at the quality set</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>キャンセル</source>
        <translation>Cancel</translation>
    </message>
</context>
<context>
    <name>picsort::save::SaveCommands</name>
    <message>
        <source>名前を付けて保存</source>
        <translation>Save As</translation>
    </message>
    <message>
        <source>%1 は既に存在します。
置き換えますか?</source>
        <translation>%1 already exists.
Replace it?</translation>
    </message>
    <message>
        <source>ＢＭＰ形式 (*.bmp)</source>
        <translation>BMP (*.bmp)</translation>
    </message>
    <message>
        <source>ＪＰＥＧ形式 (*.jpg *.jpeg)</source>
        <translation>JPEG (*.jpg *.jpeg)</translation>
    </message>
</context>
<context>
    <name>picsort::sorting::FileNameDialog</name>
    <message>
        <source>ファイル名の変更</source>
        <translation>Rename File</translation>
    </message>
    <message>
        <source>決定</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>ファイル名に使えない文字を使っています。</source>
        <translation>The name holds characters a file name cannot have.</translation>
    </message>
    <message>
        <source>拡張子を変更すると、
表示できなくなる可能性があります。

続けますか？</source>
        <translation>Changing the extension
may make the file impossible to show.

Continue?</translation>
    </message>
    <message>
        <source>確認</source>
        <translation>Confirm</translation>
    </message>
</context>
<context>
    <name>picsort::sorting::ImportFolderDialog</name>
    <message>
        <source>新しいフォルダーを作って取り込み</source>
        <translation>Import into a New Folder</translation>
    </message>
    <message>
        <source>コピー開始</source>
        <translation>Start Copy</translation>
    </message>
</context>
<context>
    <name>picsort::sorting::NewFolderChosenDialog</name>
    <message>
        <source>新しいフォルダーを作成</source>
        <translation>New Folder</translation>
    </message>
    <message>
        <source>作成</source>
        <translation>Create</translation>
    </message>
</context>
<context>
    <name>picsort::sorting::NewFolderDialog</name>
    <message>
        <source>作成するフォルダー名</source>
        <translation>Name of the new folder</translation>
    </message>
    <message>
        <source>中止</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>フォルダー名に使えない文字を使っているか、
同じ名前のフォルダーが存在します。</source>
        <translation>The name holds characters a folder name cannot have,
or a folder of that name already exists.</translation>
    </message>
    <message>
        <source>フォルダー作成に失敗しました</source>
        <translation>Folder Not Created</translation>
    </message>
</context>
<context>
    <name>picsort::sorting::NewFolderHereDialog</name>
    <message>
        <source>現在の場所に新しいフォルダーを作成</source>
        <translation>New Folder Here</translation>
    </message>
    <message>
        <source>作成</source>
        <translation>Create</translation>
    </message>
</context>
<context>
    <name>picsort::sorting::SortingCommands</name>
    <message>
        <source>取り消し操作の中止</source>
        <translation>Undo Stopped</translation>
    </message>
    <message>
        <source>コピー先のファイルがありません。</source>
        <translation>The copied file is no longer there.</translation>
    </message>
    <message>
        <source>エラー</source>
        <translation>Error</translation>
    </message>
    <message>
        <source>操作を完了できませんでした。</source>
        <translation>The operation could not be completed.</translation>
    </message>
    <message>
        <source>元のファイルが見つからないか内容が変わっているため、
コピー先のファイルは削除しませんでした。</source>
        <translation>The original is missing or has changed,
so the copy was not deleted.</translation>
    </message>
    <message>
        <source>コピー先のファイルが削除できません。</source>
        <translation>The copy cannot be deleted.</translation>
    </message>
    <message>
        <source>キー %1（Shift+%1 で移動とコピーを入れ替え）</source>
        <translation>Key %1 (Shift+%1 swaps move and copy)</translation>
    </message>
    <message>
        <source>操作を完了できませんでした。

元ファイルが見つかりません。</source>
        <translation>The operation could not be completed.

The original file cannot be found.</translation>
    </message>
    <message>
        <source>ファイル移動/コピーの中止</source>
        <translation>Move/Copy Stopped</translation>
    </message>
    <message>
        <source>ファイルコピーの中止</source>
        <translation>Copy Stopped</translation>
    </message>
    <message>
        <source>ファイル移動の中止</source>
        <translation>Move Stopped</translation>
    </message>
    <message>
        <source>フォルダーが見つかりません。

このボタンにフォルダーを設定しますか？</source>
        <translation>The folder cannot be found.

Set a folder for this button?</translation>
    </message>
    <message>
        <source>フォルダー「%1」の名前には設定ファイルに保存できない文字が含まれています。
別のフォルダーを選んでください。</source>
        <translation>The name of the folder “%1” holds characters the settings file cannot store.
Choose another folder.</translation>
    </message>
    <message>
        <source>ファイル「%1」をごみ箱に移動できませんでした。
（ごみ箱を使えないドライブか、書き込みが禁止されています）</source>
        <translation>The file “%1” could not be moved to the trash.
(The drive has no trash, or it is read-only.)</translation>
    </message>
    <message>
        <source>

ごみ箱に入れずに削除しますか？
削除したファイルを元に戻す事は出来ません</source>
        <translation>

Delete it without the trash?
A deleted file cannot be brought back.</translation>
    </message>
    <message>
        <source>ごみ箱に移動の中止</source>
        <translation>Move to Trash Stopped</translation>
    </message>
    <message>
        <source>注意！</source>
        <translation>Warning!</translation>
    </message>
    <message>
        <source>ファイルの削除ができません。</source>
        <translation>The file cannot be deleted.</translation>
    </message>
    <message>
        <source>名前の変更中止</source>
        <translation>Rename Stopped</translation>
    </message>
    <message>
        <source>操作を完了できませんでした。

デスクトップのフォルダー「%1」がありません。</source>
        <translation>The operation could not be completed.

The desktop folder “%1” does not exist.</translation>
    </message>
    <message>
        <source>コピー_</source>
        <translation>Copy_</translation>
    </message>
    <message>
        <source>「%1」には同じ名前のファイル「%2」が既にあります。
別の名前を付けてください。</source>
        <translation>The folder “%1” already holds a file named “%2”.
Give the picture another name.</translation>
    </message>
    <message>
        <source>%1 をゴミ箱に入れずに削除します。

削除したファイルを元に戻す事は出来ません

削除しますか？</source>
        <translation>%1 will be deleted without going to the trash.

A deleted file cannot be brought back.

Delete it?</translation>
    </message>
</context>
<context>
    <name>picsort::thumbs::ThumbnailWindow</name>
    <message>
        <source>縮小表示</source>
        <translation>Thumbnails</translation>
    </message>
    <message>
        <source>前のページ</source>
        <translation>Previous page</translation>
    </message>
    <message>
        <source>次のページ</source>
        <translation>Next page</translation>
    </message>
</context>
<context>
    <name>picsort::view::FolderNavigation</name>
    <message>
        <source>フォルダー「%1」を開けません。</source>
        <translation>The folder “%1” cannot be opened.</translation>
    </message>
    <message>
        <source>エラー</source>
        <translation>Error</translation>
    </message>
    <message>
        <source>登録済みフォルダー</source>
        <translation>Saved folders</translation>
    </message>
</context>
<context>
    <name>picsort::view::FullPictureWindow</name>
    <message>
        <source>&#x3000;[ 画像をクリックするとウインドウを閉じます ]</source>
        <translation>  [ Click the picture to close this window ]</translation>
    </message>
</context>
<context>
    <name>picsort::view::PictureOpener</name>
    <message>
        <source>画像「%1」を読み込めませんでした。
ファイルが壊れている可能性があります。</source>
        <translation>The picture “%1” could not be read.
The file may be damaged.</translation>
    </message>
    <message>
        <source>エラー</source>
        <translation>Error</translation>
    </message>
    <message>
        <source>画像「%1」は大きすぎるため表示できません。</source>
        <translation>The picture “%1” is too large to show.</translation>
    </message>
    <message>
        <source>表示できない形式です</source>
        <translation>Format cannot be shown</translation>
    </message>
    <message>
        <source>「%1」は途中までしか読めませんでした（ファイルが不完全です）</source>
        <translation>Only part of “%1” could be read (the file is incomplete)</translation>
    </message>
</context>
<context>
    <name>picsort::view::ZoomCommands</name>
    <message>
        <source>全体表示</source>
        <translation>Fit</translation>
    </message>
    <message>
        <source>設定倍率</source>
        <translation>Set Zoom</translation>
    </message>
    <message>
        <source>倍率</source>
        <translation>Zoom</translation>
    </message>
</context>
</TS>
